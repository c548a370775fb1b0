/*
 * Covers the way from files in the assets folder to loaded pictures, sprites, text and sound
 * clips. The lower steps are tested on bytes and strings in memory: decoding a picture, reading
 * its size from the header and parsing a sprite sheet. The Resources tests write real files
 * through the fixture first, then load them by a path without extension. Bad input shows up
 * differently by level: an empty result from the decoders, an exception from the sheet parser, and
 * a logged error with no sprites from Resources.
 */
#include "platform/io/AudioClip.h"
#include "platform/io/ImageHeader.h"
#include "platform/io/Resources.h"
#include "platform/io/Sprite.h"
#include "platform/io/SpriteSheet.h"
#include "platform/io/TextAsset.h"
#include "platform/io/Texture.h"
#include "tests/platform/ui/UiFixture.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace plat::ui::test {
namespace {

using AssetLoadingTest = UiFixture;

// Takes ints and casts them, because a byte vector braced with a runtime int such as the frame
// marker below would be a narrowing error.
std::vector<std::uint8_t> Bytes(std::initializer_list<int> values) {
    std::vector<std::uint8_t> bytes;
    for (const int value : values) {
        bytes.push_back(static_cast<std::uint8_t>(value));
    }
    return bytes;
}

TEST_F(AssetLoadingTest, PicturesDecodeAndRoundTripThroughPng) {
    std::vector<std::uint8_t> pixels;
    for (const auto& pixel :
         {std::array<int, 4>{255, 0, 0, 255}, {0, 255, 0, 128}, {0, 0, 255, 0}, {255, 255, 255, 255}}) {
        for (const int channel : pixel) {
            pixels.push_back(static_cast<std::uint8_t>(channel));
        }
    }
    const Texture original("quad", 2, 2, pixels);
    const auto png = original.EncodePng();
    ASSERT_TRUE(png.has_value());

    const auto decoded = Texture::Decode(*png, "copy");
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->width(), 2);
    EXPECT_EQ(decoded->height(), 2);
    EXPECT_EQ(std::vector<std::uint8_t>(decoded->pixels().begin(), decoded->pixels().end()), pixels);
    // Pixels are stored row by row, so (1, 0) is the second one written; its alpha byte 128 comes
    // back as 128 / 255, not as exactly one half.
    EXPECT_EQ(decoded->GetPixel(1, 0), (Color{0.0F, 1.0F, 0.0F, 128.0F / 255.0F}));
    EXPECT_THROW(static_cast<void>(decoded->GetPixel(2, 0)), std::out_of_range);
}

TEST_F(AssetLoadingTest, DecodingRefusesWhatIsNotASafePicture) {
    const auto png = SolidTexture(4, 4, Color::black())->EncodePng().value();
    // The size in the header (bytes 16 to 23) claims 5000 x 1 pixels.
    auto oversized = png;
    oversized[18] = 0x13;
    oversized[19] = 0x88;
    // A PNG signature and header chunk take 8 + 25 = 33 bytes, so a cut at 40 leaves the size
    // readable and the picture data missing.
    const auto truncated = std::vector<std::uint8_t>(png.begin(), png.begin() + 40);
    const std::vector<std::uint8_t> tooLarge(Texture::kMaxEncodedBytes + 1, 0);
    const auto text = Bytes({'h', 'e', 'l', 'l', 'o'});

    for (const auto& bytes : {oversized, truncated, tooLarge, text, std::vector<std::uint8_t>{}}) {
        EXPECT_FALSE(Texture::Decode(bytes, "bad")) << bytes.size() << " bytes";
    }
}

TEST_F(AssetLoadingTest, HeaderSizeIsReadWithoutDecoding) {
    struct Case {
        const char* description;
        std::vector<std::uint8_t> bytes;
        std::optional<std::pair<int, int>> size;
    };
    const auto png = SolidTexture(3, 7, Color::white())->EncodePng().value();
    // Start of image, an application segment, then a baseline frame of 32 x 16 (or progressive).
    const auto jpeg = [](int frameMarker) {
        return Bytes({0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x04, 0x00, 0x00, 0xFF, frameMarker, 0x00, 0x11, 0x08,
                      0x00, 0x10, 0x00, 0x20, 0x03});
    };
    const Case cases[] = {
        {"png", png, std::pair{3, 7}},
        {"baseline jpeg", jpeg(0xC0), std::pair{32, 16}},
        {"progressive jpeg", jpeg(0xC2), std::pair{32, 16}},
        {"huffman table is no frame", jpeg(0xC4), std::nullopt},
        {"scan before any frame", Bytes({0xFF, 0xD8, 0xFF, 0xDA, 0x00, 0x04, 0x00, 0x00, 0x00, 0x00}),
         std::nullopt},
        {"cut inside the frame header", Bytes({0xFF, 0xD8, 0xFF, 0xC0, 0x00, 0x11, 0x08, 0x00}),
         std::nullopt},
        {"zero width", Bytes({0xFF, 0xD8, 0xFF, 0xC0, 0x00, 0x11, 0x08, 0x00, 0x10, 0x00, 0x00, 0x03}),
         std::nullopt},
        {"gif", Bytes({'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0}), std::nullopt},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.description);
        const auto size = ImageHeader::ReadSize(testCase.bytes);
        // Stops the test on a mismatch, so the expected size below is read only when there is one.
        ASSERT_EQ(size.has_value(), testCase.size.has_value());
        if (size) {
            EXPECT_EQ(size->width, testCase.size->first);
            EXPECT_EQ(size->height, testCase.size->second);
        }
    }
}

TEST_F(AssetLoadingTest, SheetSpritesAreFoundByName) {
    WritePicture("Sprite/Items.png", *SolidTexture(64, 32, Color::white()));
    WriteAsset(
        "Sprite/Items.sheet.json",
        R"({"sprites": [{"name": "Coin", "rect": [0, 0, 32, 32]}, {"name": "Gem", "rect": [32, 8, 32, 24]}]})");

    const auto sprites = Resources::LoadAll<Sprite>("Sprite/Items");
    ASSERT_EQ(sprites.size(), 2U);
    EXPECT_EQ(sprites[1]->name(), "Gem");
    EXPECT_EQ(sprites[1]->rect(), (PixelRect{32, 8, 32, 24}));
    // Sheet rectangles count y down from the top, while texture coordinates count up from the
    // bottom. Here bottom is 1 - (8 + 24) / 32 = 0 and top is 1 - 8 / 32 = 0.75.
    const Sprite::UvRect uv = sprites[1]->outerUv();
    EXPECT_FLOAT_EQ(uv.left, 0.5F);
    EXPECT_FLOAT_EQ(uv.right, 1.0F);
    EXPECT_FLOAT_EQ(uv.bottom, 0.0F) << "the sprite reaches the picture's bottom row";
    EXPECT_FLOAT_EQ(uv.top, 0.75F);
    EXPECT_EQ(sprites[0]->texture(), sprites[1]->texture()) << "one picture for the whole sheet";

    WritePicture("Sprite/Logo.png", *SolidTexture(10, 5, Color::white()));
    const auto logo = Resources::Load<Sprite>("Sprite/Logo");
    ASSERT_TRUE(logo);
    EXPECT_EQ(logo->name(), "Logo") << "a picture without a sheet is one sprite";
    EXPECT_EQ(logo->rect(), (PixelRect{0, 0, 10, 5}));
}

TEST_F(AssetLoadingTest, SheetEntriesMayCarryASlicingBorder) {
    const auto picture = SolidTexture(40, 20, Color::white());
    const auto sprites = SpriteSheet::Parse(
        R"({"sprites": [{"name": "Frame", "rect": [0, 0, 20, 20], "border": [2, 4, 6, 8]},
                        {"name": "Plain", "rect": [20, 0, 20, 20]}]})",
        picture);
    ASSERT_EQ(sprites.size(), 2U);
    EXPECT_EQ(sprites[0]->border(), (SpriteBorder{2, 4, 6, 8}));
    EXPECT_TRUE(sprites[1]->border().IsZero());
    // The border order is left, bottom, right, top, taken inwards from the sprite's edges. Right
    // is therefore (20 - 6) / 40 and top is (20 - 8) / 20.
    const Sprite::UvRect inner = sprites[0]->innerUv();
    EXPECT_FLOAT_EQ(inner.left, 2.0F / 40.0F);
    EXPECT_FLOAT_EQ(inner.right, 14.0F / 40.0F);
    EXPECT_FLOAT_EQ(inner.bottom, 4.0F / 20.0F) << "the bottom border counts up from the bottom row";
    EXPECT_FLOAT_EQ(inner.top, 12.0F / 20.0F);
}

TEST_F(AssetLoadingTest, MalformedSheetsAreReportedAndGiveNothing) {
    const auto picture = SolidTexture(16, 16, Color::white());
    // In order: a repeated name, a rectangle reaching 18 in a picture of 16, three numbers for
    // four, a fractional size, no sprite list, borders of 4 + 5 across a width of 8, a negative
    // border, and a border of three numbers.
    const char* sheets[] = {
        R"({"sprites": [{"name": "A", "rect": [0, 0, 8, 8]}, {"name": "A", "rect": [8, 8, 8, 8]}]})",
        R"({"sprites": [{"name": "A", "rect": [10, 10, 8, 8]}]})",
        R"({"sprites": [{"name": "A", "rect": [0, 0, 8]}]})",
        R"({"sprites": [{"name": "A", "rect": [0, 0, 8.5, 8]}]})",
        R"({"frames": []})",
        R"({"sprites": [{"name": "A", "rect": [0, 0, 8, 8], "border": [4, 0, 5, 0]}]})",
        R"({"sprites": [{"name": "A", "rect": [0, 0, 8, 8], "border": [0, -1, 0, 0]}]})",
        R"({"sprites": [{"name": "A", "rect": [0, 0, 8, 8], "border": [1, 1, 1]}]})",
    };
    for (const char* sheet : sheets) {
        SCOPED_TRACE(sheet);
        EXPECT_THROW(static_cast<void>(SpriteSheet::Parse(sheet, picture)), std::runtime_error);
    }
    WritePicture("Sprite/Broken.png", *picture);
    // Uses the sheet with the repeated name, which the message checked below depends on. Loading
    // through Resources logs the failure and returns nothing where the parser throws.
    WriteAsset("Sprite/Broken.sheet.json", sheets[0]);
    EXPECT_TRUE(Resources::LoadAll<Sprite>("Sprite/Broken").empty());
    EXPECT_TRUE(console.Contains(LogType::Error, "listed twice"));
}

TEST_F(AssetLoadingTest, PathsResolveInsideTheAssetsFolderOnly) {
    const auto root = assets.Path();
    EXPECT_EQ(Resources::ResolveStem("GameData/KXConfig"), root / "GameData" / "KXConfig");
    EXPECT_EQ(Resources::ResolveStem("/QuitUI"), root / "QuitUI") << "an empty folder is the top";
    EXPECT_EQ(Resources::ResolveStem("Prefabs//UIPrefabs/./QuitUI"),
              root / "Prefabs" / "UIPrefabs" / "QuitUI");
    // Paths that climb above the root, or that name nothing once empty parts are dropped, give no
    // result.
    EXPECT_FALSE(Resources::ResolveStem("../secret"));
    EXPECT_FALSE(Resources::ResolveStem("GameData/../../secret"));
    EXPECT_FALSE(Resources::ResolveStem(""));
    EXPECT_FALSE(Resources::ResolveStem("/"));
}

TEST_F(AssetLoadingTest, LoadedAssetsAreSharedUntilDestroyedOrUnused) {
    // The literal is split because a hex escape takes in every hex digit that follows, and the f
    // of the text is one.
    WriteAsset("GameData/Note.txt", "\xEF\xBB\xBF"
                                    "first");
    const auto note = Resources::Load<TextAsset>("GameData/Note");
    ASSERT_TRUE(note);
    EXPECT_EQ(note->text(), "first") << "without the byte-order mark";
    // The bytes keep the mark that the text leaves out: 3 + 5 = 8.
    EXPECT_EQ(note->bytes().size(), 8U);
    EXPECT_EQ(Resources::Load<TextAsset>("GameData/Note"), note);

    WriteAsset("GameData/Note.txt", "second");
    EXPECT_EQ(Resources::Load<TextAsset>("GameData/Note")->text(), "first") << "still the loaded one";
    world.DestroyImmediate(Ref<Object>(note));
    EXPECT_EQ(Resources::Load<TextAsset>("GameData/Note")->text(), "second")
        << "a destroyed asset is read again";

    WriteAsset("GameData/Note.txt", "third");
    // The second version was held only by temporaries above, so it counts as unused and the next
    // load reads the file again.
    Resources::UnloadUnusedAssets();
    EXPECT_EQ(Resources::Load<TextAsset>("GameData/Note")->text(), "third");

    EXPECT_FALSE(Resources::Load<TextAsset>("GameData/Missing"));
    WriteAsset("Sound/Ding.ogg", "not decoded here");
    // The clip loads although the file holds no sound, because what it gives its user is the path.
    const auto clip = Resources::Load<AudioClip>("Sound/Ding");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->file(), assets.Path() / "Sound" / "Ding.ogg");
}

} // namespace
} // namespace plat::ui::test
