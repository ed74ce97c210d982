/*
 * Turns the choices of a prescription line, held as list positions, into text. Three lists give
 * the captions to choose from, and three parallel ones hold the wording that linhaReceita appends
 * to the medicine. A position is the only link between the two sets, so entries must be added,
 * removed or reordered in both together. codigoIndice writes a position as a single character.
 */
#include "printing/prescriptions/xLinhaReceita.h"

#include <QVector>

namespace {
namespace WS_UNIDADE {

// Same order as apresentacoes(). Each entry brings its own leading comma, so a part that is left
// out leaves no stray separator.
const QStringList textosApresentacao = {
    QStringLiteral(", Pomada"),     QStringLiteral(", Caixa"),     QStringLiteral(", Creme"),
    QStringLiteral(", Ampola"),     QStringLiteral(", Comprimido"), QStringLiteral(", Capsula"),
    QStringLiteral(", Dragea"),     QStringLiteral(", Xarope"),    QStringLiteral(", Frasco"),
    QStringLiteral(", Suspensão"),  QStringLiteral(", Supositório"), QStringLiteral(", Colírio")};
// Same order as vias(), though the wording differs: position 4 is "IM" there and ", uso I.M."
// here.
const QStringList textosVia = {
    QStringLiteral(", uso auricular"), QStringLiteral(", uso nasal"),    QStringLiteral(", uso ocular"),
    QStringLiteral(", uso oral"),      QStringLiteral(", uso I.M."),     QStringLiteral(", uso I.V."),
    QStringLiteral(", uso Retal"),     QStringLiteral(", uso Sub-Cutâneo"), QStringLiteral(", uso vaginal"),
    QStringLiteral(", uso vulvar"),    QStringLiteral(", uso Tópico")};
const QStringList textosPosologia = {
    QStringLiteral(", Diário"),         QStringLiteral(", 2 vezes ao dia"), QStringLiteral(", 3 vezes ao dia"),
    QStringLiteral(", 4 vezes ao dia"), QStringLiteral(", 6 vezes ao dia"), QStringLiteral(", se necessário")};

// Any position outside the list, such as -1 for no choice, gives an empty text instead of an
// invalid access.
QString textoDe(const QStringList& lista, int indice)
{
    return indice >= 0 && indice < lista.size() ? lista[indice] : QString();
}

}  // namespace WS_UNIDADE
}  // namespace

namespace impresso {

// The list is built on the first call and then shared, so the returned reference stays valid
// between calls.
const QStringList& apresentacoes()
{
    static const QStringList l = {
        QStringLiteral("Pomada"),  QStringLiteral("Caixa"),      QStringLiteral("Creme"),
        QStringLiteral("Ampola"),  QStringLiteral("Comprimido"), QStringLiteral("Capsula"),
        QStringLiteral("Dragea"),  QStringLiteral("Xarope"),     QStringLiteral("Frasco"),
        QStringLiteral("Suspensão"), QStringLiteral("Supositório"), QStringLiteral("Colírio")};
    return l;
}

const QStringList& vias()
{
    static const QStringList l = {
        QStringLiteral("Auricular"), QStringLiteral("Nasal"),  QStringLiteral("Ocular"),
        QStringLiteral("Oral"),      QStringLiteral("IM"),     QStringLiteral("IV"),
        QStringLiteral("Retal"),     QStringLiteral("Sub-Cutânea"), QStringLiteral("Vaginal"),
        QStringLiteral("Vulvar"),    QStringLiteral("Tópica")};
    return l;
}

const QStringList& posologias()
{
    static const QStringList l = {
        QStringLiteral("Diário"), QStringLiteral("2 vezes ao Dia (12/12 horas)"),
        QStringLiteral("3 vezes ao Dia (8/8 horas)"), QStringLiteral("4 vezes ao Dia (6/6 horas)"),
        QStringLiteral("6 vezes ao Dia (4/4 horas)"), QStringLiteral("Se Necessário")};
    return l;
}

// The parts are independent of each other: positions 4, 3 and 2 append ", Comprimido, uso oral, 3
// vezes ao dia", and with via at -1 the result is ", Comprimido, 3 vezes ao dia".
QString linhaReceita(const QString& medicamento, int apresentacao, int via, int posologia)
{
    namespace d = WS_UNIDADE;
    return medicamento + d::textoDe(d::textosApresentacao, apresentacao) + d::textoDe(d::textosVia, via) +
           d::textoDe(d::textosPosologia, posologia);
}

// Positions 0 to 9 become their digit and letters follow from 10, so 10 gives "A" and 11, the last
// presentation, gives "B". A negative position gives an empty string.
QString codigoIndice(int indice)
{
    if (indice < 0)
        return {};
    if (indice < 10)
        return QString::number(indice);
    return QString(QChar('A' + (indice - 10)));
}

}  // namespace impresso
