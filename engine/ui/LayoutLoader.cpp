/*
 * Builds node trees from JSON layout files and keeps finished instances for reuse. A load takes
 * the parsed document from the cache or reads it, then build walks the JSON recursively: makeNode
 * creates the node with the fields of its type, and build adds the common fields and the children.
 * Small readers turn fields into values and fall back when one is missing or has the wrong type.
 * Timelines come from the same cached documents. Kept instances belong to the running scene and
 * are dropped at the first use after it changes.
 */
#include "engine/ui/LayoutLoader.h"

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/render/LayerColor.h"
#include "engine/render/ProgressTimer.h"
#include "engine/render/ResourceProvider.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>

namespace engine {

namespace {

using json = nlohmann::json;

// Holds the documents that parsed and passed the checks in document(). Missing and broken files
// are not stored, so they are read again at the next request.
std::map<std::string, std::shared_ptr<const json>>& cache()
{
    static std::map<std::string, std::shared_ptr<const json>> docs;
    return docs;
}

// The timelines of the parsed files, parsed once with them (nullptr: the file has none).
// Running timelines share the data, so clearing the cache leaves them playing what they had.
std::map<std::string, std::shared_ptr<const TimelineData>>& timelineCache()
{
    static std::map<std::string, std::shared_ptr<const TimelineData>> timelines;
    return timelines;
}

// Finished instances per file, with the scene they were kept in.
struct Kept {
    NodeHandle scene;
    // Each list works as a stack: keep adds at the back and loadKept takes from the back.
    std::map<std::string, std::vector<std::unique_ptr<Node>>, std::less<>> byFile;
};

Kept& kept()
{
    static Kept instances;
    return instances;
}

// Without a director or a running scene the result is a default NodeHandle.
NodeHandle runningScene()
{
    const Director* director = Director::existingInstance();
    const Scene* scene = director != nullptr ? director->getRunningScene() : nullptr;
    return scene != nullptr ? scene->handle() : NodeHandle{};
}

// The kept instances, let go first when they were kept in another scene than the running one.
Kept& keptForRunningScene()
{
    // The director's slot first: made before the kept instances, it outlives them at exit.
    const NodeHandle scene = runningScene();
    Kept& instances = kept();
    // The check runs on use, not when the scene changes, so instances of the old scene stay alive
    // until the next call that comes through here.
    if (!(instances.scene == scene)) {
        instances.byFile.clear();
        instances.scene = scene;
    }
    return instances;
}

// The parsed file, or nullptr (missing: a placeholder follows; broken: logged).
const json* document(const std::string& file, bool& missing)
{
    missing = false;
    auto& docs = cache();
    auto it = docs.find(file);
    if (it != docs.end()) {
        // The cache owns the document, so the pointer is good until clearCache runs and must not
        // be stored beyond that.
        return it->second.get();
    }
    const auto text = ResourceProvider::instance().readText(file);
    if (!text) {
        // Set for an unreadable file alone. It lets load() tell a missing file, which gets a
        // placeholder, from a broken one, which gives nullptr.
        missing = true;
        ResourceProvider::instance().reportMissing("layout", file);
        return nullptr;
    }
    // The last argument turns exceptions off: bad JSON gives a discarded value, which the next
    // line tests for.
    auto doc = std::make_shared<json>(json::parse(*text, nullptr, false));
    // The tests depend on their order: operator[] on this non-const document would insert a null
    // "root" if contains had not been asked first.
    if (doc->is_discarded() || !doc->is_object() || !doc->contains("root") || !(*doc)["root"].is_object()) {
        logError("LayoutLoader:load %s is not a layout file", file.c_str());
        return nullptr;
    }
    // Taken before the move below, which leaves doc empty.
    const json* result = doc.get();
    docs[file] = std::move(doc);
    return result;
}

// Accepts one number for both axes or a list of two: 0.5 gives (0.5, 0.5) and [10, 20] gives (10,
// 20). On failure out keeps its value, so callers may use it only after a true result.
bool readVec2(const json& node, const char* key, Vec2& out)
{
    const auto it = node.find(key);
    if (it == node.end()) {
        return false;
    }
    Vec2 v;
    if (it->is_number()) {
        v = Vec2{it->get<float>(), it->get<float>()};
    } else if (it->is_array() && it->size() == 2 && (*it)[0].is_number() && (*it)[1].is_number()) {
        v = Vec2{(*it)[0].get<float>(), (*it)[1].get<float>()};
    } else {
        return false;
    }
    // Values beyond float range would poison every transform below this node.
    if (!std::isfinite(v.x) || !std::isfinite(v.y)) {
        return false;
    }
    out = v;
    return true;
}

// Returns 0 to 15, or -1 for a character that is not a hex digit: 'b' gives 1 + 10 = 11.
int hexDigit(char c)
{
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

bool readColor(const json& node, const char* key, Color3B& out)
{
    const auto it = node.find(key);
    if (it == node.end() || !it->is_string()) {
        return false;
    }
    const std::string& text = it->get_ref<const std::string&>();
    unsigned r = 0, g = 0, b = 0;
    // The fixed length keeps the reads below in range: the last pair starts at index 5 and ends at
    // index 6.
    if (text.size() != 7) {
        return false;
    }
    // "#rrggbb" read by hand (layouts built many times a second read colours); anything else
    // goes the way it always went.
    const bool plain =
        text[0] == '#' && std::all_of(text.begin() + 1, text.end(), [](char c) { return hexDigit(c) >= 0; });
    if (plain) {
        // Joins two digits into one byte. For "#ff8000" the pairs at 1, 3 and 5 give 15 * 16 + 15
        // = 255, 8 * 16 + 0 = 128 and 0.
        const auto pairAt = [&text](std::size_t i) {
            return static_cast<unsigned>(hexDigit(text[i]) * 16 + hexDigit(text[i + 1]));
        };
        r = pairAt(1);
        g = pairAt(3);
        b = pairAt(5);
    } else if (std::sscanf(text.c_str(), "#%2x%2x%2x", &r, &g, &b) != 3) {
        return false;
    }
    out = Color3B{static_cast<unsigned char>(r), static_cast<unsigned char>(g), static_cast<unsigned char>(b)};
    return true;
}

// A field of another type reads as empty, just like a missing one, so callers need a single test
// for both.
std::string str(const json& node, const char* key)
{
    const auto it = node.find(key);
    return it != node.end() && it->is_string() ? it->get<std::string>() : std::string();
}

float num(const json& node, const char* key, float fallback)
{
    const auto it = node.find(key);
    if (it == node.end() || !it->is_number()) {
        return fallback;
    }
    const float v = it->get<float>();
    // The result is finite as long as the fallback is, so setters fed from here get no infinity
    // out of a layout file.
    return std::isfinite(v) ? v : fallback;
}

// A whole number within [lo, hi] (out-of-range values are clamped, not converted blindly).
int whole(const json& node, const char* key, int fallback, int lo = -1000000, int hi = 1000000)
{
    const float v = num(node, key, static_cast<float>(fallback));
    if (!std::isfinite(v)) {
        return fallback;
    }
    // Clamping comes before the cast because converting a float outside the range of int is
    // undefined. The cast cuts toward zero, so 2.9 gives 2 and -2.9 gives -2; an opacity of 300
    // ends as 255.
    return static_cast<int>(std::clamp(v, static_cast<float>(lo), static_cast<float>(hi)));
}

// A size of 0 becomes 1 and a size of 1000 becomes 256; without the field it is 24.
float fontSizeOf(const json& node) { return std::clamp(num(node, "fontSize", 24), 1.0F, 256.0F); }

bool flag(const json& node, const char* key, bool fallback)
{
    const auto it = node.find(key);
    // Only JSON true and false count: a 1 or the text "true" gives the fallback.
    return it != node.end() && it->is_boolean() ? it->get<bool>() : fallback;
}

Color4B color4(const json& node, const char* key, Color4B fallback)
{
    Color3B c;
    if (!readColor(node, key, c)) {
        return fallback;
    }
    // Layout colours carry no alpha, so a colour that was read is opaque; just the fallback can be
    // otherwise.
    return Color4B{c.r, c.g, c.b, 255};
}

// A picture named by a file field, or by a frame (with its sheet loaded first).
std::string imageOf(const json& node, const char* key, TextureResType& type)
{
    type = TextureResType::Local;
    std::string name = str(node, key);
    const std::string sheet = str(node, "sheet");
    // The sheet is loaded once and then looked up. If it does not hold the name, type stays Local
    // and the name is used as a file name.
    if (!sheet.empty() && !name.empty()) {
        auto& frames = ResourceProvider::instance().spriteFrames();
        if (!frames.isSheetLoaded(sheet)) {
            (void)frames.addSpriteFramesWithFile(sheet);
        }
        if (frames.getSpriteFrame(name) != nullptr) {
            type = TextureResType::Frame;
        }
    }
    return name;
}

void applyScale9(const json& node, const std::function<void(float, float, float, float)>& apply)
{
    const auto it = node.find("scale9");
    // Expects left, top, right and bottom, in that order. With another count or a value that is
    // not a number apply is not called, so nine-slice is not turned on; the loop checks first
    // because get<float> throws on other types.
    if (it != node.end() && it->is_array() && it->size() == 4) {
        for (const auto& v : *it) {
            if (!v.is_number()) {
                return;
            }
        }
        apply((*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>(), (*it)[3].get<float>());
    }
}

void applyPanel(Panel& panel, const json& node)
{
    Color3B bg;
    // backgroundOpacity is read only together with a valid backgroundColor and has no effect
    // alone.
    if (readColor(node, "backgroundColor", bg)) {
        panel.setBackGroundColor(bg);
        panel.setBackGroundColorOpacity(static_cast<unsigned char>(whole(node, "backgroundOpacity", 255, 0, 255)));
    }
    TextureResType type;
    const std::string image = imageOf(node, "backgroundImage", type);
    if (!image.empty()) {
        panel.setBackGroundImage(image, type);
        applyScale9(node, [&](float l, float t, float r, float b) {
            panel.setBackGroundImageScale9Enabled(true);
            panel.setBackGroundImageCapInsets(l, t, r, b);
        });
    }
    // The current setting is the fallback, so a layout without the field leaves the panel's
    // default in place.
    panel.setClippingEnabled(flag(node, "clipping", panel.isClippingEnabled()));
}

// Picks the class by "type" and sets the fields which that class alone has. Fields common to
// nodes, such as size, position and children, are left to build, which runs after this.
std::unique_ptr<Node> makeNode(const json& node, const std::string& file)
{
    const std::string type = str(node, "type");
    TextureResType res = TextureResType::Local;
    // A missing type is an ordinary way to ask for a plain node and logs nothing, unlike an
    // unknown one.
    if (type == "Node" || type.empty()) {
        return Node::create();
    }
    if (type == "Sprite") {
        auto sprite = std::make_unique<Sprite>();
        const std::string frame = str(node, "frame");
        // A frame wins over an image when both are given.
        if (!frame.empty()) {
            const std::string sheet = str(node, "sheet");
            auto& frames = ResourceProvider::instance().spriteFrames();
            if (!sheet.empty() && !frames.isSheetLoaded(sheet)) {
                (void)frames.addSpriteFramesWithFile(sheet);
            }
            (void)sprite->setSpriteFrame(frame);
        } else if (!str(node, "image").empty()) {
            sprite->setTexture(str(node, "image"));
        }
        sprite->setFlippedX(flag(node, "flipX", false));
        sprite->setFlippedY(flag(node, "flipY", false));
        sprite->setAdditiveBlend(str(node, "blend") == "add");
        return sprite;
    }
    if (type == "ImageView") {
        auto view = std::make_unique<ImageView>();
        const std::string frame = str(node, "frame");
        const std::string image = frame.empty() ? imageOf(node, "image", res) : imageOf(node, "frame", res);
        if (!frame.empty() && res != TextureResType::Frame) {
            res = TextureResType::Frame; // reported missing by the sprite-frame lookup
        }
        applyScale9(node, [&](float l, float t, float r, float b) {
            view->setScale9Enabled(true);
            view->setCapInsets(l, t, r, b);
        });
        // Must come before loadTexture, which would otherwise set the widget to the picture's
        // size. It also lets build apply the size field, which it skips for widgets that adapt to
        // their content.
        if (node.contains("size")) {
            view->ignoreContentAdaptWithSize(false);
        }
        if (!image.empty()) {
            view->loadTexture(image, res);
        }
        return view;
    }
    if (type == "Button") {
        auto button = std::make_unique<Button>();
        // Nine-slice goes first because it turns _ignoreSize off; loading the normal picture
        // before that could resize the button to the picture.
        applyScale9(node, [&](float l, float t, float r, float b) {
            button->setScale9Enabled(true);
            button->setCapInsets(l, t, r, b);
        });
        const std::string normal = imageOf(node, "normal", res);
        // One picture may be a sheet frame while another is a plain file, so the names need a type
        // of their own.
        TextureResType pressedType, disabledType;
        const std::string pressed = imageOf(node, "pressed", pressedType);
        const std::string disabled = imageOf(node, "disabled", disabledType);
        button->loadTextureNormal(normal, res);
        button->loadTexturePressed(pressed, pressedType);
        button->loadTextureDisabled(disabled, disabledType);
        // The style is set before the title, so the label that setTitleText creates starts with
        // the right font, size and colour.
        button->setTitleFontName(str(node, "font"));
        button->setTitleFontSize(fontSizeOf(node));
        Color3B tc;
        if (readColor(node, "textColor", tc)) {
            button->setTitleColor(tc);
        }
        button->setTitleText(str(node, "title"));
        button->setPressedActionEnabled(flag(node, "pressedAction", false));
        button->setZoomScale(num(node, "zoomScale", 0.1F));
        button->setEnabled(flag(node, "enabled", true));
        return button;
    }
    if (type == "CheckBox") {
        auto box = std::make_unique<CheckBox>();
        const std::string bg = imageOf(node, "background", res);
        TextureResType crossType;
        const std::string cross = imageOf(node, "cross", crossType);
        // Background and mark can have different types, hence two calls; the empty name in each
        // leaves the other sprite alone.
        box->loadTextures(bg, {}, res);
        box->loadTextures({}, cross, crossType);
        box->setSelected(flag(node, "selected", false));
        return box;
    }
    if (type == "Text") {
        // The style first and the text last, so the text is drawn once.
        auto text = Text::create("", str(node, "font"), fontSizeOf(node));
        text->setTextColor(color4(node, "textColor", Color4B{255, 255, 255, 255}));
        // The presence of the key switches the outline on: a colour that cannot be read still
        // gives a black outline.
        if (node.contains("outlineColor")) {
            text->enableOutline(color4(node, "outlineColor", Color4B{0, 0, 0, 255}),
                                whole(node, "outlineSize", 1, 0, 16));
        }
        const std::string align = str(node, "hAlign");
        text->setTextHorizontalAlignment(align == "center"      ? TextHAlign::Center
                                             : align == "right" ? TextHAlign::Right
                                                                : TextHAlign::Left);
        text->setString(str(node, "text"));
        if (node.contains("lineHeight")) {
            text->setLineHeight(std::clamp(num(node, "lineHeight", 0), 0.0F, 1024.0F));
        }
        Vec2 size;
        // The area is set here because build does not apply size to a Text. Both wrap and a
        // readable size are needed, or the text stays unwrapped.
        if (flag(node, "wrap", false) && readVec2(node, "size", size)) {
            text->setTextAreaSize(Size{size.x, size.y});
        }
        return text;
    }
    if (type == "TextBMFont") {
        return TextBMFont::create(str(node, "text"), str(node, "fnt"));
    }
    if (type == "TextField") {
        auto field = TextField::create(str(node, "placeholder"), str(node, "font"), fontSizeOf(node));
        if (node.contains("size")) {
            field->ignoreContentAdaptWithSize(false);
        }
        field->setTextColor(color4(node, "textColor", Color4B{255, 255, 255, 255}));
        field->setMaxLength(whole(node, "maxLength", 0, 0, 100000));
        field->setPasswordEnabled(flag(node, "passwordEnabled", false));
        if (const std::string mask = str(node, "passwordStyleText"); !mask.empty()) {
            field->setPasswordStyleText(mask);
        }
        // The text goes in after the length limit and the password settings, so those are already
        // in place when it arrives.
        field->setString(str(node, "text"));
        return field;
    }
    if (type == "LoadingBar") {
        auto bar = std::make_unique<LoadingBar>();
        if (node.contains("size")) {
            bar->ignoreContentAdaptWithSize(false);
        }
        const std::string image = imageOf(node, "image", res);
        if (!image.empty()) {
            bar->loadTexture(image, res);
        }
        bar->setDirection(str(node, "direction") == "right" ? LoadingBar::Direction::Right
                                                            : LoadingBar::Direction::Left);
        // Without a percent field the bar gets 100, whereas a Slider gets 0.
        bar->setPercent(num(node, "percent", 100));
        return bar;
    }
    if (type == "Slider") {
        auto slider = std::make_unique<Slider>();
        if (node.contains("size")) {
            slider->ignoreContentAdaptWithSize(false);
        }
        slider->loadBarTexture(imageOf(node, "bar", res), res);
        slider->loadProgressBarTexture(imageOf(node, "progressBar", res), res);
        const std::string ball = imageOf(node, "ball", res);
        TextureResType pressedType;
        slider->loadSlidBallTextures(ball, imageOf(node, "ballPressed", pressedType), res);
        // The maximum is at least 1 and goes in before the value, so a percent of 150 with a
        // maxPercent of 200 meets a range that already reaches 200.
        slider->setMaxPercent(whole(node, "maxPercent", 100, 1, 1000000));
        slider->setPercent(whole(node, "percent", 0, 0, 1000000));
        return slider;
    }
    if (type == "Panel") {
        auto panel = std::make_unique<Panel>();
        applyPanel(*panel, node);
        return panel;
    }
    if (type == "ScrollView" || type == "ListView") {
        std::unique_ptr<ScrollView> view =
            type == "ListView" ? std::make_unique<ListView>() : std::make_unique<ScrollView>();
        applyPanel(*view, node);
        // Scroll views clip unless the layout says otherwise. The key is tested, not the value, so
        // an explicit false set by applyPanel stays.
        if (!node.contains("clipping")) {
            view->setClippingEnabled(true);
        }
        const std::string direction = str(node, "direction");
        view->setDirection(direction == "horizontal" ? ScrollView::Direction::Horizontal
                               : direction == "both" ? ScrollView::Direction::Both
                                                     : ScrollView::Direction::Vertical);
        view->setScrollBarEnabled(flag(node, "scrollBar", true));
        view->setBounceEnabled(flag(node, "bounce", false));
        // ListView derives from ScrollView, so both share the code above, and the cast picks out
        // lists for the margin and gravity.
        if (auto* list = dynamic_cast<ListView*>(view.get())) {
            list->setItemsMargin(num(node, "itemsMargin", 0));
            const std::string gravity = str(node, "gravity");
            list->setGravity(gravity == "left"         ? ListView::Gravity::Left
                                 : gravity == "right"  ? ListView::Gravity::Right
                                 : gravity == "top"    ? ListView::Gravity::Top
                                 : gravity == "bottom" ? ListView::Gravity::Bottom
                                 : gravity == "center" ? ListView::Gravity::Center
                                                       : ListView::Gravity::Default);
        }
        return view;
    }
    if (type == "LayerColor") {
        // Created with no size; build gives it one from the size field.
        return LayerColor::create(color4(node, "color", Color4B{0, 0, 0, 255}), 0, 0);
    }
    if (type == "ProgressTimer") {
        auto timer = ProgressTimer::create(str(node, "image"));
        timer->setType(str(node, "mode") == "bar" ? ProgressTimer::Type::Bar : ProgressTimer::Type::Radial);
        timer->setReverseDirection(flag(node, "reverse", false));
        timer->setPercentage(num(node, "percent", 100));
        return timer;
    }
    logError("LayoutLoader:load %s: unknown node type %s, loaded as a plain node", file.c_str(), type.c_str());
    // A plain node stands in, so the common fields and the children still load.
    return Node::create();
}

// Builds one node and, through recursion, everything below it. The root has depth 0 and a node at
// depth 65 is refused, which bounds the recursion. A nullptr drops that node and its subtree; the
// caller goes on with its siblings.
std::unique_ptr<Node> build(const json& node, const std::string& file, int depth)
{
    if (!node.is_object() || depth > 64) {
        logError("LayoutLoader:load %s: a node is not an object (or nests too deep)", file.c_str());
        return nullptr;
    }
    std::unique_ptr<Node> result = makeNode(node, file);
    Vec2 v;
    if (readVec2(node, "size", v)) {
        // Pictures and texts keep their own size unless they were told to stretch or wrap.
        auto* widget = dynamic_cast<Widget*>(result.get());
        const bool ownSize = dynamic_cast<Sprite*>(result.get()) != nullptr ||
            dynamic_cast<Text*>(result.get()) != nullptr || dynamic_cast<TextBMFont*>(result.get()) != nullptr ||
            (widget != nullptr && widget->isIgnoreContentAdaptWithSize());
        // A size in the file is ignored for a node that keeps its own, so the field does not
        // stretch a Sprite.
        if (!ownSize) {
            result->setContentSize(Size{v.x, v.y});
        }
    }
    if (readVec2(node, "anchor", v)) {
        result->setAnchorPoint(v);
    }
    if (readVec2(node, "position", v)) {
        result->setPosition(v);
    }
    if (readVec2(node, "scale", v)) {
        result->setScale(v.x, v.y);
    }
    result->setRotation(num(node, "rotation", 0));
    result->setVisible(flag(node, "visible", true));
    result->setName(str(node, "name"));
    result->setTag(whole(node, "tag", Node::kInvalidTag, -1000000000, 1000000000));
    // Opacity and colour are set only when the layout has them, so the defaults of the node's
    // class survive.
    if (node.contains("opacity")) {
        result->setOpacity(static_cast<unsigned char>(whole(node, "opacity", 255, 0, 255)));
    }
    Color3B c;
    if (readColor(node, "color", c)) {
        result->setColor(c);
    }
    if (auto* widget = dynamic_cast<Widget*>(result.get())) {
        // The keys are tested first because the defaults differ by class: a Button turns touch on
        // in its constructor, and a layout that is silent about it must not turn it off.
        if (node.contains("touchEnabled")) {
            widget->setTouchEnabled(flag(node, "touchEnabled", false));
        }
        if (node.contains("swallowTouches")) {
            widget->setSwallowTouches(flag(node, "swallowTouches", true));
        }
    }
    const auto children = node.find("children");
    if (children != node.end()) {
        if (!children->is_array()) {
            logError("LayoutLoader:load %s: children must be a list", file.c_str());
        } else {
            // For a ListView both pointers are set, so list has to be tested before scroll further
            // down.
            auto* list = dynamic_cast<ListView*>(result.get());
            auto* scroll = dynamic_cast<ScrollView*>(result.get());
            for (const json& child : *children) {
                std::unique_ptr<Node> built = build(child, file, depth + 1);
                // A child that failed was already logged in build and is left out; the others are
                // still added.
                if (!built) {
                    continue;
                }
                // The z value stands in the child's own object but is applied by the parent, since
                // it is given when the child is added.
                const int z = whole(child, "z", 0);
                if (auto* w = dynamic_cast<Widget*>(built.get()); w != nullptr && child.is_object()) {
                    Vec2 percent;
                    if (readVec2(child, "percentPosition", percent)) {
                        w->setPositionPercent(percent);
                    }
                }
                if (list != nullptr) {
                    // Items go in through the list's own method. It takes no z, so the order is
                    // set on the item it returns.
                    list->pushBackCustomItem(std::move(built))->setLocalZOrder(z);
                } else if (scroll != nullptr) {
                    // Children belong to the inner container, not to the scroll view itself.
                    scroll->getInnerContainer()->addChild(std::move(built), z);
                } else {
                    result->addChild(std::move(built), z);
                }
            }
        }
    }
    // innerSize is read for scroll views and lists; other nodes ignore it.
    if (auto* scroll = dynamic_cast<ScrollView*>(result.get()); scroll != nullptr && readVec2(node, "innerSize", v)) {
        scroll->setInnerContainerSize(Size{v.x, v.y});
    }
    return result;
}

} // namespace

// Builds from a document the caller already has, without using the cache; name serves only for log
// messages. The key is checked first because operator[] on a const object must not be given a
// missing key.
std::unique_ptr<Node> LayoutLoader::loadFromJson(const json& doc, const std::string& name)
{
    if (!doc.is_object() || !doc.contains("root")) {
        logError("LayoutLoader:load %s is not a layout file", name.c_str());
        return nullptr;
    }
    std::unique_ptr<Node> root = build(doc["root"], name, 0);
    Vec2 size;
    // The document's size is a fallback for a root without a size field. It is set directly, so it
    // also reaches a root whose class keeps its own size in build.
    if (root && readVec2(doc, "size", size) && !doc["root"].contains("size")) {
        root->setContentSize(Size{size.x, size.y});
    }
    // Runs once, when the tree is complete and the root has its final size.
    doLayout(root.get());
    return root;
}

// A missing file gives an empty node named after the file, so the caller has something to add. A
// file that is not a layout gives nullptr, which callers have to expect.
std::unique_ptr<Node> LayoutLoader::load(const std::string& file)
{
    bool missing = false;
    const json* doc = document(file, missing);
    if (doc == nullptr) {
        if (missing) {
            auto placeholder = Node::create();
            placeholder->setName(file);
            return placeholder;
        }
        return nullptr;
    }
    return loadFromJson(*doc, file);
}

std::unique_ptr<Timeline> LayoutLoader::loadTimeline(const std::string& file)
{
    bool missing = false;
    const json* doc = document(file, missing);
    // Missing and broken files both end here: a timeline has no placeholder.
    if (doc == nullptr) {
        return nullptr;
    }
    auto& timelines = timelineCache();
    auto it = timelines.find(file);
    if (it == timelines.end()) {
        auto data = TimelineData::fromJson(*doc, file);
        std::shared_ptr<const TimelineData> shared;
        // A file without a timeline is stored as a null entry, so later calls find that answer and
        // do not run fromJson again.
        if (data && !data->empty()) {
            shared = std::make_shared<const TimelineData>(std::move(*data));
        }
        it = timelines.emplace(file, std::move(shared)).first;
    }
    if (!it->second) {
        return nullptr;
    }
    // The new Timeline gets the shared data, so several can play from one parsed copy.
    return Timeline::create(it->second);
}

std::unique_ptr<Node> LayoutLoader::loadKept(const std::string& file)
{
    auto& byFile = keptForRunningScene().byFile;
    const auto it = byFile.find(file);
    // The list can exist and be empty, after its last instance was taken or after keep made the
    // entry, so both cases lead to a fresh load.
    if (it == byFile.end() || it->second.empty()) {
        return load(file);
    }
    std::unique_ptr<Node> instance = std::move(it->second.back());
    it->second.pop_back();
    // The camera mask is put back to the default here. Other state, such as position or texts, is
    // as it was when the instance was kept, and the caller sets what it needs.
    instance->setCameraMask(cameraMaskOf(CameraFlag::Default), true);
    return instance;
}

// Takes ownership in every case: the instance is stored, handed to the director or destroyed, so
// the caller must not use it afterwards.
void LayoutLoader::keep(const std::string& file, std::unique_ptr<Node> instance)
{
    if (instance == nullptr) {
        return;
    }
    auto& instances = keptForRunningScene().byFile[file];
    // A list holds at most kKeptPerFile instances. Beyond that the director releases the instance
    // later; with no director it is destroyed when this method returns.
    if (instances.size() < kKeptPerFile) {
        instances.push_back(std::move(instance));
    } else if (Director* director = Director::existingInstance()) {
        director->releaseLater(std::move(instance)); // its caller may be one of its own actions
    }
}

// Asking for the count can also release: after a scene change the call drops the old instances
// first and returns 0.
std::size_t LayoutLoader::keptCount(const std::string& file)
{
    const auto& byFile = keptForRunningScene().byFile;
    const auto it = byFile.find(file);
    return it == byFile.end() ? 0 : it->second.size();
}

// Goes to kept() directly, since everything is dropped whichever scene it was kept in.
void LayoutLoader::releaseKept() { kept().byFile.clear(); }

// Documents and timelines are cleared together. If the timelines stayed, a changed file would give
// its new layout with its old timeline.
void LayoutLoader::clearCache()
{
    cache().clear();
    timelineCache().clear();
    releaseKept();
}

} // namespace engine
