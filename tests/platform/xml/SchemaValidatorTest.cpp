/*
 * Runs xml::validate on small documents against a schema that each test writes to its own
 * temporary directory. Faults in the document, whether of grammar or of well-formedness, come back
 * as a list of errors with line and message, and an empty list means valid. Faults that keep the
 * check from starting, such as an unusable schema or an element that is not found, raise XmlError
 * instead.
 */
#include "platform/xml/SchemaValidator.h"
#include "platform/xml/XmlError.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
namespace WS_UNIDADE {

// ASSERT_TRUE leaves only this helper, so a failed open is recorded but the calling test goes on.
// The file is closed by the QFile destructor on return, which puts the text on disk before the
// validator reads it.
void write(const QString& path, const QByteArray& text)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}

// A schema split in two files, the second included by a relative name, as published
// schemas are.
class Schemas : public ::testing::Test {
protected:
    void SetUp() override
    {
        write(dir.filePath(QStringLiteral("tipos.xsd")), R"(<?xml version="1.0"?>
<xs:schema xmlns:xs="http://www.w3.org/2001/XMLSchema" targetNamespace="urn:t" xmlns="urn:t"
  elementFormDefault="qualified">
  <xs:simpleType name="codigo"><xs:restriction base="xs:string"><xs:maxLength value="3"/></xs:restriction></xs:simpleType>
</xs:schema>)");
        write(schema(), R"(<?xml version="1.0"?>
<xs:schema xmlns:xs="http://www.w3.org/2001/XMLSchema" targetNamespace="urn:t" xmlns="urn:t"
  elementFormDefault="qualified">
  <xs:include schemaLocation="tipos.xsd"/>
  <xs:element name="pedido"><xs:complexType><xs:sequence>
    <xs:element name="codigo" type="codigo"/>
  </xs:sequence></xs:complexType></xs:element>
</xs:schema>)");
    }
    QString schema() const { return dir.filePath(QStringLiteral("pedido.xsd")); }

    QTemporaryDir dir;
};

TEST_F(Schemas, validDocumentGivesNoErrors)
{
    EXPECT_TRUE(xml::validate("<pedido xmlns=\"urn:t\"><codigo>abc</codigo></pedido>", schema()).empty());
}

TEST_F(Schemas, errorsCarryTheLineOfTheDocument)
{
    const auto errors = xml::validate("<pedido xmlns=\"urn:t\">\n\n<codigo>abcd</codigo>\n</pedido>", schema());
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors.front().line, 3);
    EXPECT_TRUE(errors.front().message.contains(QStringLiteral("codigo"))) << errors.front().message.toStdString();
}

TEST_F(Schemas, malformedDocumentIsReportedWithItsLine)
{
    const auto errors = xml::validate("<pedido xmlns=\"urn:t\">\n<codigo>A & B</codigo>\n</pedido>", schema());
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors.front().line, 2);
}

TEST_F(Schemas, anInnerElementIsCheckedAsTheDocument)
{
    // The schema declares pedido but not Envelope or Body, so an empty result shows that the
    // element inside Body was checked, not Body itself.
    const QByteArray envelope =
        "<e:Envelope xmlns:e=\"urn:e\"><e:Body><pedido xmlns=\"urn:t\"><codigo>abc</codigo></pedido></e:Body></e:Envelope>";
    EXPECT_TRUE(xml::validate(envelope, schema(), QStringLiteral("Body")).empty());
    EXPECT_THROW(xml::validate(envelope, schema(), QStringLiteral("Header")), xml::XmlError);
}

TEST_F(Schemas, externalEntitiesAreNotRead)
{
    // The file holds "abc", which fits the three-character limit. If the entity were expanded the
    // document would be valid, so the errors expected below prove that the file's text did not get
    // in.
    write(dir.filePath(QStringLiteral("segredo.txt")), "abc");
    const QByteArray doc = "<!DOCTYPE pedido [<!ENTITY s SYSTEM \"" + QFile::encodeName(dir.filePath(QStringLiteral("segredo.txt"))) +
                           "\">]><pedido xmlns=\"urn:t\"><codigo>&s;</codigo></pedido>";
    EXPECT_FALSE(xml::validate(doc, schema()).empty());
}

TEST_F(Schemas, missingOrBrokenSchemaRaises)
{
    EXPECT_THROW(xml::validate("<a/>", dir.filePath(QStringLiteral("nenhum.xsd"))), xml::XmlError);
    // This schema fails twice: it includes a file that does not exist and uses a type that nobody
    // declares.
    write(dir.filePath(QStringLiteral("quebrado.xsd")), "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\"><xs:include schemaLocation=\"falta.xsd\"/><xs:element name=\"a\" type=\"naoExiste\"/></xs:schema>");
    EXPECT_THROW(xml::validate("<a/>", dir.filePath(QStringLiteral("quebrado.xsd"))), xml::XmlError);
}

}  // namespace WS_UNIDADE
}  // namespace
