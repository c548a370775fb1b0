#pragma once

#include "framework/GameAsset.h"
#include "generated/bindings/NetTestUICtrl_Base.h"
#include "toolkit/base/Field.h"
#include "toolkit/base/NullableText.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>

namespace bingo {

// A developer's test screen for the game-server client (template "NetTestUI"; no screen of the game opens
// it): connects to the address typed in, sends a typed message id and text, and shows every message the
// client receives. The inputs are kept in the preference store. Main thread only.
class NetTestUICtrl : public NetTestUICtrl_Base {
public:
    // The saved inputs, under the preference key kPreferenceKey.
    struct SaveClass {
        static constexpr const char* kPreferenceKey = "NetTestUICtrl";

        NullableText ip;
        std::int32_t port = 0;
        std::int32_t protocal = 0;
        std::string send;

        // The process-wide inputs, read from the preference store on first use.
        [[nodiscard]] static SaveClass& i();
        // Writes them to the preference store.
        void Save() const;

        static constexpr auto Fields() {
            return std::tuple{Field("ip", &SaveClass::ip), Field("port", &SaveClass::port),
                              Field("protocal", &SaveClass::protocal), Field("send", &SaveClass::send)};
        }
    };

    static constexpr const char* kTypeName = "NetTestUICtrl";
    static inline const GameAsset kScreenAsset{"Prefabs/UIPrefabs/NetTestUI", "NetTestUI"};
    static constexpr std::string_view kConnectedText = "Connected";

    void OnReceiveStringData(int id, const std::string& text);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void OnConnectClick() override;
    void OnBreakClick() override;
    void OnSendClick() override;

private:
    void OnConnectFinish(bool ok);
    // The number of a decimal text; none, with the refusal in the status text, for any other text.
    [[nodiscard]] std::optional<std::int32_t> ReadDecimal(std::string_view what, const std::string& text,
                                                          std::int32_t min, std::int32_t max);
    // Lets each input's label show what it holds.
    static void ShowTextOf(const plat::Ref<plat::ui::InputField>& input);
};

} // namespace bingo
