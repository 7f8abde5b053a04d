/*
 * Checks how a movie's print addresses are read, which notes are given where the printed page
 * differs from Flash's, and that WebGL canvases can still be read after drawing. The first three
 * tests are tables whose rows are pasted into a script call and compared as text. The last puts a
 * fake canvas type in place of the browser's, so that the arguments reaching the engine become
 * visible.
 */
#include "CompatScriptEngine.h"

#include <gtest/gtest.h>

namespace {

class MoviePrintScriptTest : public testing::Test {
protected:
    MoviePrintScriptTest() : m_engine({"movieprint.js"}) {}
    CompatScriptEngine m_engine;
};

TEST_F(MoviePrintScriptTest, ReadsWhatAPrintAddressAsks)
{
    // The scheme is matched whole and in either case: "PRINT:" counts, while "printer:" does not
    // although it begins alike. `fill` is true for bframe and bmax and false for bmovie.
    // JSON.stringify writes keys in the order they were set, so that order is part of the check.
    const struct {
        const char* address;
        const char* request;
    } cases[] = {
        {"print:#bframe", R"({"bitmap":false,"option":"bframe","fill":true})"},
        {"PRINT:#BMAX", R"({"bitmap":false,"option":"bmax","fill":true})"},
        {"printasbitmap:#bmovie", R"({"bitmap":true,"option":"bmovie","fill":false})"},
        // Without an option, or with one Flash did not know, the stage prints
        // at its size.
        {"print:", R"({"bitmap":false,"option":"","fill":false})"},
        {"print:#other", R"({"bitmap":false,"option":"","fill":false})"},
        {"printer:#bframe", "null"},
        {"page.htm", "null"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(m_engine.Evaluate(std::string("JSON.stringify(compat.printRequest(") + "'" + c.address + "'))"),
                  c.request)
            << c.address;
}

TEST_F(MoviePrintScriptTest, SaysWhereThePrintDiffersFromFlashs)
{
    // Two separate rules make the notes: a frame count other than 1 gives the first, and a target
    // inside the root gives the second. "/sheet" with 2 frames breaks both and gets both, in that
    // order.
    const struct {
        const char* target;
        const char* frames;
        const char* notes;
    } cases[] = {
        // One frame of the root: as Flash printed it.
        {"_root", "1", ""},
        {"_level0", "1", ""},
        {"", "1", ""},
        // More frames, or a movie that does not tell: the frame shown only.
        {"_level1", "3",
         "Flash printed the frames of \"_level1\" labelled #p, or all 3 frames; the player gives no frame it is not "
         "showing, so the frame shown is printed"},
        {"/", "null",
         "Flash printed the frames of \"/\" labelled #p, or all of its frames; the player gives no frame it is not "
         "showing, so the frame shown is printed"},
        // A clip: the whole stage.
        {"_level0.sheet", "1", "Flash printed \"_level0.sheet\" alone; the whole stage as shown is printed"},
        {"/sheet", "2",
         "Flash printed the frames of \"/sheet\" labelled #p, or all 2 frames; the player gives no frame it is not "
         "showing, so the frame shown is printed | Flash printed \"/sheet\" alone; the whole stage as shown is "
         "printed"},
    };
    for (const auto& c : cases) {
        // The target is quoted but the frame count is pasted bare, so the row with "null" passes a
        // real null and not a string.
        EXPECT_EQ(
            m_engine.Evaluate(std::string("compat.printDifferences('") + c.target + "', " + c.frames + ").join(' | ')"),
            c.notes)
            << c.target;
    }
}

TEST_F(MoviePrintScriptTest, SaysWhereASpritesPageDiffersFromFlashs)
{
    const struct {
        const char* sprite;
        const char* notes;
    } cases[] = {
        // The movie's root: its frame shown, as Flash printed it.
        {"", ""},
        {"sheet", "Flash printed the sprite \"sheet\" alone; the whole stage as shown is printed"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(m_engine.Evaluate(std::string("compat.spritePrintDifferences('") + c.sprite + "').join(' | ')"),
                  c.notes)
            << c.sprite;
    }
}

TEST_F(MoviePrintScriptTest, WebGlCanvasesKeepWhatTheyDrew)
{
    // The fake getContext returns its arguments as text, with null standing for attributes left
    // out. keepDrawnFrames gets the constructor, so the change has to reach canvases made from it
    // afterwards.
    m_engine.Run("function Canvas() {}"
                 "Canvas.prototype.getContext = function (type, attributes) {"
                 "  return type + ' ' + JSON.stringify(attributes === undefined ? null : attributes); };"
                 "compat.keepDrawnFrames(Canvas); var canvas = new Canvas();");
    // Without preserveDrawingBuffer a browser may clear the drawing once it has been shown, and a
    // later print would find it blank. The caller's own alpha must survive beside it.
    EXPECT_EQ(m_engine.Evaluate("canvas.getContext('webgl2', {alpha: false})"),
              R"(webgl2 {"alpha":false,"preserveDrawingBuffer":true})");
    EXPECT_EQ(m_engine.Evaluate("canvas.getContext('webgl')"), R"(webgl {"preserveDrawingBuffer":true})");
    // Other contexts are the engine's as asked.
    EXPECT_EQ(m_engine.Evaluate("canvas.getContext('2d', {alpha: false})"), R"(2d {"alpha":false})");
    // Null here shows that no attributes object is made up for a 2d context.
    EXPECT_EQ(m_engine.Evaluate("canvas.getContext('2d')"), "2d null");
}

} // namespace
