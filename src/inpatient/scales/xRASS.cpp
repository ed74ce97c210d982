/*
 * Offers the ten sedation levels as one radio group and turns a stored level back into words. A
 * single table feeds both directions: the constructor makes the options from it, and Texto
 * searches it to fill the calculated TEXTO column beside RESULTADO. A level changed in the table
 * therefore changes the form and the list together.
 */
#include "inpatient/scales/xRASS.h"

#include "core/xRotinasGrade.h"
#include "platform/db/DataSet.h"

namespace {
namespace WS_UNIDADE {

// One level: the value stored, the caption of its radio option and the description shown in the
// list.
struct Nivel {
    int valor;
    const char* legenda;
    const char* texto;
};

// The order here is the order of the options on the form. The description is kept apart from the
// caption because it lacks the signed number and the final full stop, and the wording differs
// slightly in places.
const Nivel niveis[] = {
    {4, "+ 4 Combativo - Francamente combativo, violento, levando a perigo imediato da equipe de saúde.",
     "Combativo - Francamente combativo, violento, levando a perigo imediato da equipe de saúde"},
    {3, "+ 3 Muito agitado - Agressivo, pode puxar tubos e cateteres.",
     "Muito agitado - Agressivo, pode puxar tubos e cateteres"},
    {2, "+ 2 Agitado - Movimentos não-intencionais freqüentes, briga com o respirador (se estiver em ventilação mecânica).",
     "Agitado - Movimentos não-intencionais freqüentes, briga com o respirador (se estiver em ventilação mecânica)"},
    {1, "+ 1 Inquieto - Ansioso, inquieto, mas não agressivo.", "Inquieto - Ansioso, inquieto, mas não agressivo"},
    {0, "0 Alerta e calmo", "Alerta e calmo"},
    {-1, "- 1 Torporoso - Não completamente alerta, mas mantém olhos abertos e contato ocular ao estímulo verbal por > 10seg.",
     "Torporoso - Não completamente alerta, mas mantém olhos abertos e contato ocular ao estímulo verbal por>10seg"},
    {-2, "- 2 Sedado leve - Acorda rapidamente, e mantém contato ocular ao estímulo verbal por < 10seg.",
     "Sedado leve - Acorda rapidamente, e mantém contato ocular ao estímulo verbal por < 10seg"},
    {-3, "- 3 Sedado moderado - Movimento ou abertura dos olhos, mas sem contato ocular com o examinador.",
     "Sedado moderado - Movimento ou abertura dos olhos, mas sem contato ocular com o examinador"},
    {-4, "- 4 Sedado profundamente - Sem resposta ao estímulo verbal, mas tem movimentos ou abertura ocular ao estímulo tátil / físico.",
     "Sedado profundamente - Sem resposta ao estímulo verbal, mas tem movimentos ou abertura ocular ao estímulo tátil/físico"},
    {-5, "- 5 Coma - Sem resposta aos estímulos verbais ou exame físico.",
     "Coma - Sem resposta aos estímulos verbais ou exame físico"},
};

}  // namespace WS_UNIDADE
}  // namespace

QString TRASS::Texto(const QVariant& resultado)
{
    // Without this test a record with no result would read as "Alerta e calmo", since a null
    // converts to 0 and 0 is a real level.
    if (resultado.isNull() || !resultado.isValid())
        return {};
    // The search is by value and not by position: -3 finds "Sedado moderado", while 7 matches
    // nothing and falls through to the empty text.
    for (const auto& n : WS_UNIDADE::niveis)
        if (n.valor == resultado.toInt())
            return QString::fromUtf8(n.texto);
    return {};
}

TRASS::TRASS(QWidget* parent, db::Database* banco, db::Transaction* transacao)
    : TEscala(1, QStringLiteral("RASS"), QStringLiteral("Escala de RASS"), parent, banco, transacao)
{
    ItemEscala item{QStringLiteral("rgRASS"), QStringLiteral("Escala de RASS"), QStringLiteral("RESULTADO"), {}};
    // The texts hold accented letters as UTF-8 bytes, hence fromUtf8 here and in Texto.
    for (const auto& n : WS_UNIDADE::niveis)
        item.opcoes.append({QString::fromUtf8(n.legenda), n.valor});
    DefineItens({item}, Pontuacao::Escolha);
    // The text is worked out from the RESULTADO of the dataset passed in, so it follows the record
    // that dataset stands on.
    DefineClasse(QStringLiteral("TEXTO"), 120, QStringLiteral("Descrição do Resultado"),
                 [](db::DataSet& ds) { return Texto(ds.field(QStringLiteral("RESULTADO")).value()); });
    DefineColunas({QStringLiteral("RESULTADO"), QStringLiteral("TEXTO")});
    DefineGrafico(QStringLiteral("Evolução do RASS"), QStringLiteral("Evolução do RASS"));
    // DBGrid1 is dereferenced here, so the base constructor must already have built the grid.
    PintaLinhaGrid(*DBGrid1);
}
