/*
 * Tests the XML writer and reader, largely by writing a document, comparing its bytes and parsing
 * it back to see that nothing was lost. Writer builds the text through nested start and end calls
 * and hands it over in finish, while Document::parse gives a tree that is walked through Element
 * values. Searches that find nothing return a null element, whereas bad input to either side
 * raises XmlError.
 */
#include "platform/xml/XmlDocument.h"
#include "platform/xml/XmlError.h"
#include "platform/xml/XmlWriter.h"

#include <gtest/gtest.h>

using xml::Document;
using xml::Element;
using xml::Writer;
using xml::XmlError;

TEST(XmlWriter, escapesTextAndAttributesAndReadsThemBack)
{
    Writer w;
    w.startElement(QStringLiteral("p"), QStringLiteral("raiz"), QStringLiteral("urn:teste"));
    // The value mixes both kinds of quote with the markup characters, so an attribute delimited by
    // either quote would break if its own delimiter were not escaped.
    w.attribute(QStringLiteral("nome"), QStringLiteral("a\"b<c>&'d"));
    w.textElement(QStringLiteral("texto"), QStringLiteral("João & Maria <3> \"aspas\"\r\nfim"));
    w.endElement();
    const QByteArray out = w.finish();

    EXPECT_TRUE(out.startsWith(R"(<?xml version="1.0" encoding="UTF-8"?>)"));
    EXPECT_TRUE(out.contains(R"(<p:raiz )"));
    EXPECT_TRUE(out.contains(R"( xmlns:p="urn:teste")"));
    EXPECT_TRUE(out.contains("João &amp; Maria &lt;3&gt;"));
    const Element raiz = Document::parse(out).root();
    EXPECT_EQ(raiz.localName(), "raiz");
    EXPECT_EQ(raiz.namespaceUri(), "urn:teste");
    EXPECT_EQ(raiz.attribute(QStringLiteral("nome")), "a\"b<c>&'d");
    // The carriage return survives as a reference instead of being folded into a newline.
    EXPECT_EQ(raiz.child(QStringLiteral("texto")).text(), "João & Maria <3> \"aspas\"\r\nfim");
    // The namespace was bound to the prefix p and not as the default, so a child written without a
    // prefix belongs to no namespace.
    EXPECT_TRUE(raiz.child(QStringLiteral("texto")).namespaceUri().isEmpty());
}

TEST(XmlWriter, refusesCharactersXmlCannotCarry)
{
    Writer w;
    w.startElement(QStringLiteral("a"));
    // XML 1.0 allows no control character below the space except tab, line feed and carriage
    // return, not even as a reference. The error must come at the text call itself, and the writer
    // must still accept good text afterwards.
    EXPECT_THROW(w.text(QStringLiteral("nome\x01")), XmlError);
    EXPECT_NO_THROW(w.text(QStringLiteral("tab\there")));
}

TEST(XmlDocument, findsChildrenByLocalNameAndNamespace)
{
    const Document d = Document::parse(R"(<r xmlns:a="urn:a" xmlns:b="urn:b"><!-- x --><b:item>2</b:item><a:item>1</a:item>texto<c/></r>)");
    const Element r = d.root();
    // The comment and the loose text between the elements are not counted: the three children are
    // the two items and c.
    ASSERT_EQ(r.children().size(), 3u);
    // Without a namespace the first child with that local name wins, here the one from urn:b.
    EXPECT_EQ(r.child(QStringLiteral("item")).text(), "2");
    EXPECT_EQ(r.child(QStringLiteral("item"), QStringLiteral("urn:a")).text(), "1");
    EXPECT_TRUE(r.child(QStringLiteral("item"), QStringLiteral("urn:c")).isNull());
    EXPECT_TRUE(r.child(QStringLiteral("nada")).isNull());
    EXPECT_EQ(r.children()[2].localName(), "c");
    // Searching in a null element gives another null element, so lookups can be chained without a
    // check at each step.
    EXPECT_TRUE(Element().child(QStringLiteral("x")).isNull());
}

TEST(XmlDocument, elementsOutliveTheirDocumentObject)
{
    Element e;
    {
        const Document d = Document::parse("<r><x>valor</x></r>");
        // The document object ends with this block, so e has to keep the underlying tree alive by
        // itself.
        e = d.root().child(QStringLiteral("x"));
    }
    EXPECT_EQ(e.text(), "valor");
}

TEST(XmlDocument, refusesMalformedTextAndDtds)
{
    // The first three are not well formed: nothing at all, crossed tags, and text without a root.
    // The last two are well formed and are refused because of their DOCTYPE, whether it is
    // internal or points to a file.
    const char* casos[] = {
        "",
        "<a><b></a>",
        "texto",
        R"(<?xml version="1.0"?><!DOCTYPE a [<!ENTITY e "x">]><a>&e;</a>)",
        R"(<?xml version="1.0"?><!DOCTYPE a SYSTEM "file:///etc/passwd"><a/>)",
    };
    for (const char* texto : casos) {
        SCOPED_TRACE(texto);
        try {
            Document::parse(texto);
            ADD_FAILURE() << "accepted";
        } catch (const XmlError& e) {
            EXPECT_TRUE(e.message().startsWith("O XML recebido não é válido"));
        }
    }
}

TEST(XmlWriter, linesAndDeclaredEncodingForAFileReader)
{
    xml::WriterOptions opcoes;
    opcoes.encoding = QStringLiteral("ISO-8859-1");
    opcoes.blankBeforeDeclarationEnd = true;
    opcoes.lineEnd = "\r\n";
    Writer w(opcoes);
    w.startElement(QStringLiteral("lista"));
    // A null string still writes the attribute, as v="", instead of dropping it.
    w.attribute(QStringLiteral("v"), QString());
    w.startElement(QStringLiteral("item"));
    // Letters that exist in ISO-8859-1 become single bytes, so ç is E7 and ã is E3. The euro sign
    // U+20AC does not exist there and becomes the decimal reference &#8364;, since hexadecimal
    // 20AC is 8364.
    w.attribute(QStringLiteral("nome"), QStringLiteral("Conceição & <Filhos> \u20ac"));
    w.attribute(QStringLiteral("n"), QStringLiteral("1"));
    w.endElement();
    w.startElement(QStringLiteral("grupo"));
    w.startElement(QStringLiteral("item"));
    w.endElement();
    w.endElement();
    // These calls closed item and grupo but not lista; finish closes whatever is still open before
    // it returns the bytes.
    const QByteArray out = w.finish();

    // The escape \xe3 ends before the o because o is no hexadecimal digit. A following letter from
    // a to f would need the literal to be split there.
    const QByteArray esperado = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?>\r\n"
                                "<lista v=\"\">\r\n"
                                "<item nome=\"Concei\xe7\xe3o &amp; &lt;Filhos&gt; &#8364;\" n=\"1\"/>\r\n"
                                "<grupo>\r\n"
                                "<item/>\r\n"
                                "</grupo>\r\n"
                                "</lista>\r\n";
    EXPECT_EQ(out.toStdString(), esperado.toStdString());
    EXPECT_EQ(Document::parse(out).root().child(QStringLiteral("item")).attribute(QStringLiteral("nome")),
              QStringLiteral("Conceição & <Filhos> \u20ac"));
}
