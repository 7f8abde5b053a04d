/*
 * Runs the functions of databinding.js in a JavaScriptCore context. compat.tabularData reads
 * delimited text and compat.xmlData a tree of nodes, both into {fields, records}, where a record
 * is an array in the order of the fields. compat.recordset puts a cursor over data of that shape.
 * The fixture is built anew for each test, so globals set by one script last only until its test
 * ends.
 */
#include "CompatScriptEngine.h"

#include <gtest/gtest.h>

namespace {

class DataBindingScriptTest : public testing::Test {
protected:
    DataBindingScriptTest() : m_engine({"databinding.js"}) {}
    CompatScriptEngine m_engine;
};

TEST_F(DataBindingScriptTest, TextFilesReadAsTheTabularDataControlReadThem)
{
    // Without useHeader the first row is data and the fields become Column1, Column2. A header
    // cell such as n:Int gives the name n and turns 7 into a number, while an empty cell stays an
    // empty string. A leading byte order mark and blank lines add nothing to names or records.
    const struct {
        const char* text;    // a JavaScript string
        const char* options; // a JavaScript object
        const char* data;    // JSON of {fields, records}
    } cases[] = {
        {R"("word,meaning\r\napple,사과\r\nbanana,바나나\r\n")", "{useHeader: true}",
         R"({"fields":["word","meaning"],"records":[["apple","사과"],["banana","바나나"]]})"},
        // Qualified fields hold delimiters, a doubled qualifier is one.
        {R"("name,note\n\"Kim, M.\",\"said \"\"hi\"\"\"\n")", "{useHeader: true}",
         R"({"fields":["name","note"],"records":[["Kim, M.","said \"hi\""]]})"},
        {R"("a|b\n1|2")", "{fieldDelimiter: '|'}",
         R"({"fields":["Column1","Column2"],"records":[["a","b"],["1","2"]]})"},
        {R"("n:Int,s:String\n7,x\n,y")", "{useHeader: true}", R"({"fields":["n","s"],"records":[[7,"x"],["","y"]]})"},
        {R"("a;b~c;d~")", "{fieldDelimiter: ';', rowDelimiter: '~', useHeader: true}",
         R"({"fields":["a","b"],"records":[["c","d"]]})"},
        {R"("'x,y',z\n")", "{qualifier: \"'\"}", R"({"fields":["Column1","Column2"],"records":[["x,y","z"]]})"},
        {R"("\ufeffonly\n\n")", "{useHeader: true}", R"({"fields":["only"],"records":[]})"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(
            m_engine.Evaluate(std::string("JSON.stringify(compat.tabularData(") + c.text + ", " + c.options + "))"),
            c.data)
            << c.text;
}

TEST_F(DataBindingScriptTest, AnIslandsRecordsAreItsRootsChildren)
{
    // The island's nodes as the DOM gives them: elements (1) and text (3).
    m_engine.Run(R"(
        function node(name, children, text) {
          return { nodeType: name ? 1 : 3, nodeName: name, childNodes: children || [], attributes: [],
                   textContent: text !== undefined ? text : (children || []).map(function (c) { return c.textContent; }).join('') };
        }
        var root = node('words', [
          node('word', [node('en', [], 'apple'), node(null, [], '\n'), node('ko', [], '사과')]),
          node(null, [], '\n'),
          node('word', [node('ko', [], '바나나'), node('en', [], 'banana')]),
          node('word', [node('en', [], 'cherry')]),
        ]);
    )");
    // Fields stand in the order they first appear, en then ko, and values are placed by name: the
    // second word has ko first, yet its record starts with banana. The missing ko of cherry
    // becomes an empty string, and the text nodes between elements are skipped.
    EXPECT_EQ(m_engine.Evaluate("JSON.stringify(compat.xmlData(root))"),
              R"({"fields":["en","ko"],"records":[["apple","사과"],["banana","바나나"],["cherry",""]]})");
}

TEST_F(DataBindingScriptTest, TheRecordsetMovesAndEditsItsRecords)
{
    // Positions count from 1, and member and field names work in either case. Two moves from apple
    // pass the last record, where reading a value throws. The edit writes through to data.records,
    // and setting absolutePosition to 2 reports a move, so the callback sees two moves, moveFirst,
    // the edit and one more move.
    EXPECT_EQ(m_engine.Evaluate(R"(
        var moves = [];
        var data = { fields: ['word', 'count'], records: [['apple', 1], ['banana', 2]] };
        var rs = compat.recordset(data, function (edited) { moves.push(edited ? 'edit' : 'move'); });
        var seen = [rs.BOF, rs.EOF, rs.RecordCount, rs.AbsolutePosition, rs.fields('word').value,
                    rs.Fields('COUNT').Value, rs.fields(0).name, rs.fields.count];
        rs.moveNext();
        seen.push(rs.fields('word').value, rs.AbsolutePosition);
        rs.MoveNext();
        seen.push(rs.EOF);
        var thrown = '';
        try { rs.fields('word').value; } catch (e) { thrown = e.number; }
        rs.moveFirst();
        rs.fields('word').value = 'avocado';
        rs.absolutePosition = 2;
        seen.push(thrown, data.records[0][0], rs.fields('word').value, moves.join(' '));
        try { rs.fields('nothing'); } catch (e) { seen.push(e.number); }
        JSON.stringify(seen);
    )"),
              R"([false,false,2,1,"apple",1,"word",2,"banana",2,true,-2146825267,"avocado","banana",)"
              R"("move move move edit move",-2146825023])");
}

} // namespace
