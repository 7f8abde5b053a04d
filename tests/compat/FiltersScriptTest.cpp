/*
 * Checks how old filter texts are parsed, written back and turned into CSS, SVG markup and
 * animation frames. The usual path is text to ieFilterList, whose entries then go to ieFilterLook
 * for still filters or to transitionKeyframes for transitions. Helpers that need a page, such as
 * address resolving or element size, are passed in as small fakes whose results are easy to
 * recognise in the output. The markup builders for chroma, wave and light are also called
 * directly, and their output is searched with regular expressions for the attributes that matter.
 */
#include "CompatScriptEngine.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

class FiltersScriptTest : public testing::Test {
protected:
    FiltersScriptTest() : m_engine({"style.js", "filters.js", "transitions.js"}) {}

    // One CSS property of what `filter` draws.
    std::string Look(const std::string& filter, const std::string& property)
    {
        // The fakes mark what went through them: an image address comes back with "resolved:" in
        // front and a chroma colour with "chroma:". The svgFilter fake calls the markup builder
        // and returns only its first fe element, which is enough to tell which kind of SVG filter
        // was chosen. The element is taken to be 100 by 40.
        return m_engine.Evaluate(
            "compat.ieFilterLook(compat.ieFilterList(" + Quoted(filter)
            + "), {url: function (src) { return 'resolved:' + src; },"
              " chroma: function (colour) { return colour ? 'chroma:' + colour : ''; },"
              " svgFilter: function (markupOf) { return 'svg:' + /<fe\\w+/.exec(markupOf('x'))[0]; },"
              " size: function () { return [100, 40]; }, waveMap: function () { return 'map'; },"
              " lights: function () { return []; }}).css["
            + Quoted(property) + "]");
    }

    // Makes a single-quoted script string from the text. Single quotes are escaped because filter
    // parameters are often quoted with them, so src='a' becomes src=\'a\'; other characters,
    // backslashes included, pass unchanged.
    static std::string Quoted(const std::string& text)
    {
        std::string quoted = "'";
        for (char c : text)
            quoted += c == '\'' ? std::string("\\'") : std::string(1, c);
        return quoted + "'";
    }

    CompatScriptEngine m_engine;
};

TEST_F(FiltersScriptTest, FilterTextsAreReadAndWrittenBackAsTheyStood)
{
    // The key is the lower-case name without its progid prefix, while the written text keeps the
    // prefix and letter case it came with. Parameters are normalised: they are parted by a comma
    // and a space, and the blanks around the equals sign go. Quotes return only where the value
    // needs them, so the image path keeps its quotes and 'scale' loses them. A filter that stood
    // without parentheses, like gray, is written without them, but Fade() keeps its empty pair.
    const struct {
        const char* text;
        // Filters are joined with '|' here, and a filter without parameters ends right after its
        // colon.
        const char* parsed; // key: parameters, one filter a line
        const char* written;
    } cases[] = {
        {"alpha(opacity=50)", "alpha:opacity=50", "alpha(opacity=50)"},
        {"gray flipH", "gray:|fliph:", "gray flipH"},
        {"progid:DXImageTransform.Microsoft.AlphaImageLoader(src='../img/logo.png', sizingMethod='scale')",
         "alphaimageloader:src=../img/logo.png,sizingMethod=scale",
         "progid:DXImageTransform.Microsoft.AlphaImageLoader(src='../img/logo.png', sizingMethod=scale)"},
        {"revealTrans(Duration=2.0,Transition=12) blendTrans( duration = 1 )",
         "revealtrans:Duration=2.0,Transition=12|blendtrans:duration=1",
         "revealTrans(Duration=2.0, Transition=12) blendTrans(duration=1)"},
        {"progid:DXImageTransform.Microsoft.Fade()", "fade:", "progid:DXImageTransform.Microsoft.Fade()"},
        {"Glow(Color=#FF0000,Strength=3)", "glow:Color=#FF0000,Strength=3", "Glow(Color=#FF0000, Strength=3)"},
        // Parameters parted by spaces, as some scripts wrote them.
        {"progid:DXImageTransform.Microsoft.Iris(irisstyle=PLUS,motion=in enabled=0)",
         "iris:irisstyle=PLUS,motion=in,enabled=0",
         "progid:DXImageTransform.Microsoft.Iris(irisstyle=PLUS, motion=in, enabled=0)"},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        // Double quotes enclose the text in the script, because the cases themselves contain
        // single quotes.
        const std::string list = "compat.ieFilterList(\"" + std::string(c.text) + "\")";
        // Each parameter is a pair of name and value, and the pairs keep the order and letter case
        // of the text.
        EXPECT_EQ(m_engine.Evaluate(list
                                    + ".map(function (f) { return f.key + ':' + f.params.map(function (p) {"
                                      " return p.join('='); }).join(); }).join('|')"),
                  c.parsed)
            << c.text;
        // The list is parsed anew from the same text, so this checks reading and writing together.
        EXPECT_EQ(m_engine.Evaluate("compat.ieFilterText(" + list + ")"), c.written) << c.text;
    }
}

TEST_F(FiltersScriptTest, EachVisualFilterDrawsWithTheEnginesEffects)
{
    // Two opacities multiply: 0.5 times 0.5 gives 0.25. An alpha with a style becomes a gradient
    // mask instead, and the plain opacity is then left empty so that the fade is not applied
    // twice. Rotation counts quarter turns, so 2 gives 180deg, and 5 is out of range and draws
    // nothing. The strength of blur and MotionBlur is halved for CSS, 10 giving 5px, but
    // PixelRadius is taken as it is.
    const struct {
        const char* filter;
        // The matrix terms change places on their way to CSS, which lists them column by column:
        // M21 comes second and M12 third, so M12=-0.8 lands after 0.8. For a shadow, direction 180
        // points down and the strength of 6 gives an offset of 6px with half of that as blur.
        const char* property;
        // Filters that share one CSS property are joined with a space in the order of the text, as
        // CSS applies them in that order. An empty value means that the property is not drawn, as
        // when AlphaImageLoader has no src or chroma has no colour.
        const char* value;
    } cases[] = {
        {"alpha(opacity=50)", "opacity", "0.5"},
        {"alpha(opacity=50) progid:DXImageTransform.Microsoft.BasicImage(opacity=0.5)", "opacity", "0.25"},
        {"alpha(opacity=80, finishOpacity=20, style=1, startX=0, startY=0, finishX=0, finishY=100)",
         "-webkit-mask-image", "linear-gradient(180deg, rgba(0, 0, 0, 0.8), rgba(0, 0, 0, 0.2))"},
        {"alpha(opacity=100, finishOpacity=0, style=2)", "-webkit-mask-image",
         "radial-gradient(circle closest-side, rgba(0, 0, 0, 1), rgba(0, 0, 0, 0))"},
        {"alpha(opacity=80, finishOpacity=20, style=1)", "opacity", ""},
        {"progid:DXImageTransform.Microsoft.BasicImage(rotation=2, mirror=1)", "transform",
         "rotate(180deg) scaleX(-1)"},
        {"progid:DXImageTransform.Microsoft.BasicImage(grayScale=1, invert=1)", "filter", "grayscale(1) invert(1)"},
        {"progid:DXImageTransform.Microsoft.BasicImage(XRay=1)", "filter", "grayscale(1) invert(1)"},
        {"progid:DXImageTransform.Microsoft.BasicImage(rotation=5)", "transform", ""},
        {"gray", "filter", "grayscale(1)"},
        {"invert", "filter", "invert(1)"},
        {"flipH flipV", "transform", "scaleX(-1) scaleY(-1)"},
        {"blur(strength=10)", "filter", "blur(5px)"},
        {"progid:DXImageTransform.Microsoft.Blur(PixelRadius=4)", "filter", "blur(4px)"},
        {"progid:DXImageTransform.Microsoft.MotionBlur(strength=6, direction=90)", "filter", "blur(3px)"},
        {"glow(color=#00FF00, strength=4)", "filter", "drop-shadow(0 0 4px #00FF00) drop-shadow(0 0 4px #00FF00)"},
        {"shadow(color=gray, direction=180, strength=6)", "filter", "drop-shadow(0px 6px 3px gray)"},
        {"dropShadow(color=#80FF0000, offX=-2, offY=4)", "filter", "drop-shadow(-2px 4px 0 rgba(255, 0, 0, 0.5))"},
        {"dropShadow()", "filter", "drop-shadow(5px 5px 0 black)"},
        {"progid:DXImageTransform.Microsoft.Matrix(M11=0.5, M12=-0.8, M21=0.8, M22=0.5, SizingMethod='auto expand')",
         "transform", "matrix(0.5, 0.8, -0.8, 0.5, 0, 0)"},
        {"progid:DXImageTransform.Microsoft.AlphaImageLoader(src='../img/logo.png', sizingMethod='scale')",
         "background-image", "url(\"resolved:../img/logo.png\")"},
        {"progid:DXImageTransform.Microsoft.AlphaImageLoader(src='logo.png', sizingMethod='scale')", "background-size",
         "100% 100%"},
        {"progid:DXImageTransform.Microsoft.AlphaImageLoader(src='logo.png', sizingMethod='crop')", "background-size",
         "auto"},
        {"progid:DXImageTransform.Microsoft.AlphaImageLoader(src='logo.png')", "background-repeat", "no-repeat"},
        {"progid:DXImageTransform.Microsoft.AlphaImageLoader(sizingMethod='scale')", "background-image", ""},
        // A disabled filter draws nothing; transitions draw nothing until played.
        {"gray(enabled=false) invert", "filter", "invert(1)"},
        {"progid:DXImageTransform.Microsoft.BasicImage(rotation=1, enabled=0)", "transform", ""},
        {"blendTrans(duration=1) revealTrans(transition=3)", "filter", ""},
        {"chroma(color=#FFFFFF) gray", "filter", "chroma:#FFFFFF grayscale(1)"},
        {"chroma()", "filter", ""},
        // What CSS cannot draw, an SVG filter does.
        {"mask(color=#FF0000) progid:DXImageTransform.Microsoft.Emboss()", "filter", "svg:<feFlood svg:<feColorMatrix"},
        {"wave(strength=4) engrave light", "filter", "svg:<feImage svg:<feColorMatrix svg:<feFlood"},
    };
    // The filter and property are printed on failure, since several cases use the same filter with
    // different properties.
    for (const auto& c : cases)
        EXPECT_EQ(Look(c.filter, c.property), c.value) << c.filter << " " << c.property;
}

// The chroma filter keys out the colour's own values, one in each channel's
// table, in sRGB so that the values are those of the picture.
TEST_F(FiltersScriptTest, TheChromaFilterKeysOutItsColour)
{
    // Each table has 256 entries, one for every value of an 8-bit channel. The first and the last
    // '1' are at the same place, which proves that there is just one: at 255 for red, 0 for green
    // and 16 for blue.
    EXPECT_EQ(
        m_engine.Evaluate(
            "var markup = compat.chromaFilterMarkup('key', [255, 0, 16]);"
            "[/color-interpolation-filters=\"sRGB\"/.test(markup)].concat(['R', 'G', 'B'].map(function (c) {"
            "  var values = new RegExp('feFunc' + c + ' type=\"discrete\" tableValues=\"([^\"]*)\"').exec(markup)[1]"
            "    .split(' ');"
            "  return values.length + ':' + values.indexOf('1') + ':' + values.lastIndexOf('1'); })).join()"),
        "true,256:255:255,256:0:0,256:16:16");
}

// Each row of a wave's map holds its shift: the sine from the phase, 128 for
// none; the filter shifts by the strength both ways, lights by the light
// strength, and lays the wave over the element where `add` is set.
TEST_F(FiltersScriptTest, AWaveShiftsItsRowsAlongItsSine)
{
    // One cycle over four rows gives two rows above the middle and two below it by about the same
    // amount. That fits a sine taken in the middle of each row, at 45, 135, 225 and 315 degrees.
    EXPECT_EQ(m_engine.Evaluate("compat.waveMapRows({freq: 1, phase: 0}, 4).join()"), "218,218,37,37");
    // The phase is a percentage of the cycle, so 50 moves the sine by half a turn and the two
    // halves change places.
    EXPECT_EQ(m_engine.Evaluate("compat.waveMapRows({freq: 1, phase: 50}, 4).join()"), "37,37,218,218");
    // Lengths are in parts of the width of 100. A strength of 6 both ways is a range of 12, so the
    // scale is 0.12, and the filter region grows by 0.06 on the left and on the right to hold the
    // shifted rows. With a light of 0.5 the picture is weighted by 0.75, which is 1 less half the
    // light, and k1 adds the part that follows the wave.
    EXPECT_EQ(m_engine.Evaluate(
                  "var markup = compat.waveFilterMarkup('w', {add: true, light: 0.5, strength: 6}, [100, 40], 'M');"
                  "[/scale=\"0.12\"/.test(markup), /x=\"-0.06\" y=\"0\" width=\"1.12\" height=\"1\"/.test(markup),"
                  " /k1=\"0.5\" k2=\"0.75\"/.test(markup), /<feMergeNode in=\"SourceGraphic\"/.test(markup)].join()"),
              "true,true,true,true");
    // Without light and without add, neither the lighting step nor the merge with the source
    // picture is written.
    EXPECT_EQ(
        m_engine.Evaluate("/feComposite|feMerge/.test(compat.waveFilterMarkup('w', {add: false, light: 0, strength: 1},"
                          " [10, 10], 'M'))"),
        "false");
}

// Lights add up, each its colour times its strength, and the element's
// colours are multiplied by their sum; places are in parts of the box.
TEST_F(FiltersScriptTest, LightsAddUpOverTheElement)
{
    // Each of the three lights is added to the running sum with k2 and k3 at 1, hence three
    // matches. The ambient light at strength 50 halves its colour: 255 and 100 become 128 and 50.
    // Places are divided by the box, so x 50 of 100 and y 20 of 40 are both 0.5. Depth has no side
    // of its own and is divided by the root of (100² + 40²) / 2, about 76.16, which makes 50 into
    // 0.65653.
    EXPECT_EQ(
        m_engine.Evaluate(
            "var markup = compat.lightFilterMarkup('l', [{kind: 'ambient', r: 255, g: 100, b: 0, strength: 50},"
            " {kind: 'point', x: 50, y: 20, z: 50, r: 0, g: 0, b: 255, strength: 100},"
            " {kind: 'cone', x: 10, y: 40, z: 0, toX: 100, toY: 10, r: 9, g: 9, b: 9, strength: 20, spread: 30}],"
            " [100, 40]);"
            "[markup.match(/k2=\"1\" k3=\"1\"/g).length, /flood-color=\"rgb\\(128, 50, 0\\)\"/.test(markup),"
            " /diffuseConstant=\"1\" lighting-color=\"rgb\\(0, 0, 255\\)\"/.test(markup),"
            " /<fePointLight x=\"0.5\" y=\"0.5\" z=\"0.65653\"/.test(markup),"
            " /x=\"0.1\" y=\"1\" z=\"0\" pointsAtX=\"1\" pointsAtY=\"0.25\" pointsAtZ=\"0\" limitingConeAngle=\"30\"/"
            ".test(markup),"
            " /in=\"SourceGraphic\" in2=\"light\" operator=\"arithmetic\" k1=\"1\"/.test(markup)].join()"),
        "3,true,true,true,true,true");
    // With no lights there is no light element and nothing to sum, yet the call still returns
    // markup.
    EXPECT_EQ(m_engine.Evaluate("/feDiffuseLighting|k2/.test(compat.lightFilterMarkup('l', [], [1, 1]))"), "false");
}

TEST_F(FiltersScriptTest, IeColoursWithTheirAlphaFirst)
{
    // Eight digits hold the alpha first, where CSS puts it last, so the colour is rewritten as
    // rgba: 0x80 is 128, and 128 / 255 is rounded to 0.5. Six digits get their missing # but are
    // otherwise unchanged, and the second argument is used when no colour is given. rgbOf reads
    // hex and rgb() forms only, so a colour name gives null and its callers must allow for that.
    EXPECT_EQ(m_engine.Evaluate("compat.ieColor('#80FF0000')"), "rgba(255, 0, 0, 0.5)");
    EXPECT_EQ(m_engine.Evaluate("compat.ieColor('#00000000')"), "rgba(0, 0, 0, 0)");
    EXPECT_EQ(m_engine.Evaluate("compat.ieColor('#ff0000')"), "#ff0000");
    EXPECT_EQ(m_engine.Evaluate("compat.ieColor('ff0000')"), "#ff0000");
    EXPECT_EQ(m_engine.Evaluate("compat.ieColor(undefined, 'black')"), "black");
    EXPECT_EQ(m_engine.Evaluate("compat.rgbOf('#ff8000').join()"), "255,128,0");
    EXPECT_EQ(m_engine.Evaluate("compat.rgbOf('rgb(1, 2, 3)').join()"), "1,2,3");
    EXPECT_EQ(m_engine.Evaluate("compat.rgbOf('red')"), "null");
}

// The frames of each transition: the element's new look hidden at the start
// and whole at the end, the copy of its old look the other way round.
TEST_F(FiltersScriptTest, TransitionsRevealTheNewLookFromNoneToAll)
{
    // The 40 frames are numbered 0 to 39, so frame 20 is at 20 / 39, or 51.28%, and not at one
    // half. The other halfway values follow from it: a slide has 100 - 51.28 = 48.72% left to go,
    // a radial wipe stands at 360 × 20 / 39 = 184.62deg, and a blind 10% wide is open by 5.13%.
    const struct {
        const char* filter;
        // The old look is cut with the complement of the new look's shape. For the polygon wipe
        // that is the whole box followed by the shown polygon under the evenodd rule, which leaves
        // a hole just where the new look appears; for masks, black and transparent change places.
        const char* first;   // the element's look, then the old look's, in the first frame
        const char* halfway; // the element's look in frame 20 of 40
        const char* last;
    } cases[] = {
        {"blendTrans()", "opacity:0 | opacity:1", "opacity:0.5128205128205128", "opacity:1 | opacity:0"},
        {"revealTrans(transition=6)",
         "clipPath:polygon(0% 0%, 0% 0%, 0% 100%, 0% 100%) | clipPath:polygon(evenodd, 0% 0%, 100% 0%, 100% 100%, 0% 100%, "
         "0% 0%, 0% 0%, 0% 0%, 0% 100%, 0% 100%, 0% 0%)",
         "clipPath:polygon(0% 0%, 51.28% 0%, 51.28% 100%, 0% 100%)",
         "clipPath:polygon(0% 0%, 100% 0%, 100% 100%, 0% 100%) | clipPath:polygon(evenodd, 0% 0%, 100% 0%, 100% 100%, "
         "0% 100%, 0% 0%, 0% 0%, 100% 0%, 100% 100%, 0% 100%, 0% 0%)"},
        {"revealTrans(transition=3)",
         "maskImage:radial-gradient(circle farthest-corner at 50% 50%, black 0%, transparent 0%) | "
         "maskImage:radial-gradient(circle farthest-corner at 50% 50%, transparent 0%, black 0%)",
         "maskImage:radial-gradient(circle farthest-corner at 50% 50%, black 51.28%, transparent 51.28%)",
         "maskImage:radial-gradient(circle farthest-corner at 50% 50%, black 100%, transparent 100%) | "
         "maskImage:radial-gradient(circle farthest-corner at 50% 50%, transparent 100%, black 100%)"},
        {"revealTrans(transition=8)",
         "maskImage:repeating-linear-gradient(to right, black 0%, black 0%, transparent 0%, transparent 10%) | "
         "maskImage:repeating-linear-gradient(to right, transparent 0%, transparent 0%, black 0%, black 10%)",
         "maskImage:repeating-linear-gradient(to right, black 0%, black 5.13%, transparent 5.13%, transparent 10%)",
         "maskImage:repeating-linear-gradient(to right, black 0%, black 10%, transparent 10%, transparent 10%) | "
         "maskImage:repeating-linear-gradient(to right, transparent 0%, transparent 10%, black 10%, black 10%)"},
        {"progid:DXImageTransform.Microsoft.Slide(slideStyle=PUSH)",
         "transform:translateX(100%) | transform:translateX(0%)", "transform:translateX(48.72%)",
         "transform:translateX(0%) | transform:translateX(-100%)"},
        {"progid:DXImageTransform.Microsoft.RadialWipe()",
         "maskImage:conic-gradient(black 0deg, transparent 0deg) | maskImage:conic-gradient(transparent 0deg, black 0deg)",
         "maskImage:conic-gradient(black 184.62deg, transparent 184.62deg)",
         "maskImage:conic-gradient(black 360deg, transparent 360deg) | maskImage:conic-gradient(transparent 360deg, black 360deg)"},
    };
    // Writes a frame as its members in key order of creation, each as name:value, so that the
    // expected text covers the property names as well as the values.
    const std::string look =
        "function look(frame) { return Object.keys(frame).map(function (k) { return k + ':' + frame[k]; }).join(); }";
    for (const auto& c : cases) {
        // The script is left open after f is set: each check below appends its own return and
        // closes the function. The wrapping function keeps look and f from becoming globals shared
        // by the cases.
        const std::string frames = "(function () { " + look
                                   + " var f = compat.transitionKeyframes(compat.ieFilterList(\"" + c.filter
                                   + "\")[0]); ";
        EXPECT_EQ(m_engine.Evaluate(frames + "return look(f.shown[0]) + ' | ' + look(f.hidden[0]); })()"), c.first)
            << c.filter;
        // Only the new look is compared here, as the old look's complement is already covered by
        // the first and last frames.
        EXPECT_EQ(m_engine.Evaluate(frames + "return look(f.shown[20]); })()"), c.halfway) << c.filter;
        // Index 39 is the last of the 40 frames, where progress is a full 100%.
        EXPECT_EQ(m_engine.Evaluate(frames + "return look(f.shown[39]) + ' | ' + look(f.hidden[39]); })()"), c.last)
            << c.filter;
    }
}

// Every kind has frames the engine can animate between: the same members in
// each frame, none empty.
TEST_F(FiltersScriptTest, EveryTransitionKindGivesFramesOfOneShape)
{
    // Builds the source of one script array holding the filter texts. Each entry ends in a comma,
    // and the one before the closing bracket is harmless because script arrays allow it.
    std::string filters = "[";
    // Covers the revealTrans numbers 0 to 23.
    for (int kind = 0; kind < 24; kind++)
        filters += "'revealTrans(transition=" + std::to_string(kind) + ")',";
    // A name that already has parameters gets only its closing quote and comma, and a bare one
    // gets empty parentheses first: Fade becomes 'progid:DXImageTransform.Microsoft.Fade()'. The
    // entries with parameters lead to other branches of the same filters, such as inward motion or
    // another wipe style.
    for (const char* name : {"Fade",
                             "Barn",
                             "Blinds",
                             "Checkerboard",
                             "GradientWipe",
                             "Iris",
                             "Pixelate",
                             "RadialWipe",
                             "RandomBars",
                             "RandomDissolve",
                             "Slide",
                             "Spiral",
                             "Stretch",
                             "Strips",
                             "Wheel",
                             "Zigzag",
                             "Barn(motion=in, orientation=horizontal)",
                             "Iris(irisStyle=DIAMOND, motion=in)",
                             "RadialWipe(wipeStyle=WEDGE)",
                             "RadialWipe(wipeStyle=RADIAL)",
                             "Blinds(direction=left)",
                             "GradientWipe(wipeStyle=1, motion=reverse)",
                             "Strips(motion=rightup)"})
        filters += std::string("'progid:DXImageTransform.Microsoft.") + name + (std::strchr(name, '(') ? "'," : "()',");
    filters += "]";
    // Checks both sides of each transition for exactly 40 frames with the same members in the same
    // order as the first frame. Values are tested as text, so a NaN or undefined that slipped into
    // a longer string, such as a polygon, is found too. Failing filters are gathered by name and
    // side, so the one comparison with an empty string reports all of them at once.
    EXPECT_EQ(m_engine.Evaluate(
                  "var odd = []; " + filters
                  + ".forEach(function (text) {"
                    "  var f = compat.transitionKeyframes(compat.ieFilterList(text)[0]);"
                    "  ['shown', 'hidden'].forEach(function (side) {"
                    "    var keys = Object.keys(f[side][0]).join();"
                    "    if (f[side].length !== 40 || !f[side].every(function (frame) {"
                    "          return Object.keys(frame).join() === keys && Object.keys(frame).every(function (k) {"
                    "            return String(frame[k]) !== '' && !/NaN|undefined/.test(String(frame[k])); });"
                    "        })) odd.push(text + ' ' + side);"
                    "  });"
                    "}); odd.join('; ')"),
              "");
}

} // namespace
