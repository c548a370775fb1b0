#include "data/storage/AccountDataFile.h"

#include "data/common/ByteBuffer.h"
#include "framework/Util.h"
#include "toolkit/base/Overloaded.h"

#include <cstddef>
#include <tuple>
#include <utility>
#include <variant>

namespace bingo {
namespace {

// The bytes of the item in the file; none when its key or value cannot be written.
std::optional<std::size_t> EncodedSize(const AccountDataManager::DataItem& item) {
    const std::optional<std::size_t> value = SerializeDataTools::EncodedSize(item.type, item.data);
    if (!value || item.key.size() > ByteBuffer::kMaxRunBytes) {
        return std::nullopt;
    }
    return sizeof(std::uint16_t) + item.key.size() + sizeof(std::uint8_t) + *value + sizeof(std::int64_t);
}

bool IsWritten(const AccountDataManager::DataItem& item) {
    return item.isAble && EncodedSize(item);
}

// Writes an item whose EncodedSize is known, so that none of its writes is refused.
void EncodeItem(ByteBuffer& file, const AccountDataManager::DataItem& item) {
    std::ignore = file.WriteString(item.key);
    file.WriteByte(static_cast<std::uint8_t>(item.type));
    std::ignore = SerializeDataTools::WriteDataByType(file, item.type, item.data);
    file.WriteLong(item.addTime);
}

// The next item; none, having read its key and type code, when the code is unknown.
std::optional<AccountDataManager::DataItem> DecodeItem(ByteBuffer& reader) {
    AccountDataManager::DataItem item;
    item.key = reader.ReadString();
    item.type = static_cast<SerializeDataType>(reader.ReadByte());
    if (!IsValueType(item.type)) {
        return std::nullopt;
    }
    item.data = SerializeDataTools::ReadDataByType(item.type, reader);
    item.addTime = reader.ReadLong();
    return item;
}

std::string ItemOf(std::int32_t index, std::int32_t count) {
    return "item " + std::to_string(index + 1) + " of " + std::to_string(count);
}

} // namespace

bool AccountDataFile::Fits(std::string_view key, const SerializeValue& value) {
    const std::size_t valueBytes =
        std::visit(Overloaded{[](const std::string& text) { return text.size(); },
                              [](const std::vector<std::uint8_t>& bytes) { return bytes.size(); },
                              [](const auto& /*fixedWidth*/) { return std::size_t{0}; }},
                   value);
    return key.size() <= ByteBuffer::kMaxRunBytes && valueBytes <= ByteBuffer::kMaxRunBytes;
}

std::vector<std::uint8_t> AccountDataFile::Write(const AccountDataManager::DataCache& items) {
    // The length first, so that every item is written once, straight into a buffer of the file's size.
    std::size_t fileBytes = sizeof(std::int32_t);
    std::int32_t count = 0;
    for (const auto& [key, item] : items) {
        if (!item.isAble) {
            continue;
        }
        if (const std::optional<std::size_t> itemBytes = EncodedSize(item)) {
            fileBytes += *itemBytes;
            ++count;
        } else {
            Util::LogError("AccountDataManager: the key \"" + key +
                           "\" was not saved: its key or value is over " +
                           std::to_string(ByteBuffer::kMaxRunBytes) + " bytes");
        }
    }
    ByteBuffer file;
    file.Reserve(fileBytes);
    file.WriteInt(count);
    for (const auto& [key, item] : items) {
        if (IsWritten(item)) {
            EncodeItem(file, item);
        }
    }
    return file.TakeBytes();
}

AccountDataFile::ReadResult AccountDataFile::Read(std::shared_ptr<const std::vector<std::uint8_t>> bytes) {
    ReadResult result;
    if (!bytes || bytes->empty()) {
        return result;
    }
    ByteBuffer reader(std::move(bytes));
    std::int32_t count = 0;
    try {
        count = reader.ReadInt();
    } catch (const ByteBuffer::EndOfDataError&) {
        result.damage = "the item count is cut short";
        return result;
    }
    if (count < 0) {
        result.damage = "the item count " + std::to_string(count) + " is negative";
        return result;
    }
    for (std::int32_t index = 0; index < count; ++index) {
        // A text or byte run cut short consumes the rest of the file, so the fixed-width read after it
        // fails: an item cut anywhere ends here.
        std::optional<AccountDataManager::DataItem> item;
        try {
            item = DecodeItem(reader);
        } catch (const ByteBuffer::EndOfDataError&) {
            result.damage = "the data ends inside " + ItemOf(index, count);
            return result;
        }
        if (!item) {
            result.damage = ItemOf(index, count) + " has an unknown type code";
            return result;
        }
        std::string key = item->key;
        result.items.insert_or_assign(std::move(key), std::move(*item));
    }
    if (const std::int32_t extra = reader.dataLength() - reader.readPos(); extra > 0) {
        result.damage = std::to_string(extra) + " bytes follow the last item";
    }
    return result;
}

} // namespace bingo
