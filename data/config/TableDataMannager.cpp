#include "data/config/TableDataMannager.h"

#include "framework/Util.h"

namespace bingo {

TableDataMannager& TableDataMannager::instance() {
    static TableDataMannager reader;
    return reader;
}

void TableDataMannager::InitConfig() {
    Util::Log("TableDataMannager: no table description packaged yet");
}

} // namespace bingo
