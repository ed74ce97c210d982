/*
 * Turns the compact Campo rows into dataset fields, then lets callers add a display format or a
 * lookup source. Both declaraCampos overloads pass their rows one by one, in list order, to the
 * same declaraCampo. The other two functions find fields by name, so they come after the
 * declaration.
 */
#include "data/xDadosCampos.h"

#include "data/xCampoCID.h"

namespace dados {

namespace {
namespace WS_UNIDADE {

void declaraCampo(db::DataSet& dataSet, const Campo& c)
{
    db::FieldKind kind = db::FieldKind::Data;
    // Calculado is tested first and wins over DePesquisa when a row carries both.
    if (c.marcas & Calculado)
        kind = db::FieldKind::Calculated;
    else if (c.marcas & DePesquisa)
        kind = db::FieldKind::Lookup;
    db::Field& f = dataSet.addField(QString::fromLatin1(c.nome), c.tipo, c.tamanho, kind);
    f.required = (c.marcas & Obrigatorio) != 0;
    if (kind == db::FieldKind::Data && c.tipo == db::FieldType::String && ColunaDeCID(f.fieldName(), c.tamanho))
        AceitaCIDDigitado(f);
    // Both marks keep the field out of updates, but only DoBanco locks it: TOTAL becomes read
    // only, while a joined A_NOMEGRUPO has readOnly false.
    if (c.marcas & (DoBanco | Juntado)) {
        f.providerInUpdate = false;
        f.readOnly = (c.marcas & DoBanco) != 0;
    }
}

}  // namespace WS_UNIDADE
}  // namespace

void declaraCampos(db::DataSet& dataSet, std::initializer_list<Campo> campos)
{
    for (const Campo& c : campos)
        WS_UNIDADE::declaraCampo(dataSet, c);
}

void formataDinheiro(db::DataSet& dataSet, std::initializer_list<const char*> campos, const char* formato)
{
    for (const char* c : campos)
        dataSet.field(QString::fromLatin1(c)).displayFormat = QString::fromLatin1(formato);
}

void declaraCampos(db::DataSet& dataSet, std::initializer_list<std::span<const Campo>> partes)
{
    for (std::span<const Campo> parte : partes)
        for (const Campo& c : parte)
            WS_UNIDADE::declaraCampo(dataSet, c);
}

void ligaPesquisa(db::DataSet& dataSet, const char* campo, db::DataSet& origem, const char* chaveOrigem,
                  const char* chave, const char* resultado)
{
    db::Field& f = dataSet.field(QString::fromLatin1(campo));
    f.lookupDataSet = &origem;
    f.lookupKeyFields = QString::fromLatin1(chaveOrigem);
    f.keyFields = QString::fromLatin1(chave);
    f.lookupResultField = QString::fromLatin1(resultado);
}

}  // namespace dados
