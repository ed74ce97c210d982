// The procedures and the plans' prices of the set-up file (xImplantacaoPrecos.h).
#include "core/xImplantacaoPrecos.h"

#include <cstring>

#include <QRegularExpression>

#include "core/xImplantacaoLinha.h"

namespace {
namespace WS_UNIDADE {

using implantacao::Exigido;
using implantacao::recusa;
using Resultados = std::vector<ResultadoImplantacao>;

// ImplantaPreco compares linha.secao with these constants exactly, so the file has to spell the
// sections this way, without the cedilla of "preços".
const QString kProcedimentos = QStringLiteral("procedimentos");
const QString kPrecos = QStringLiteral("precos");
const QString kPrecosMatMed = QStringLiteral("precos matmed");

// Shared by both kinds of price; :CONVENIO is bound from the key map that each of them passes to
// incluiSeFalta.
const QString kPlanoExiste = QStringLiteral("SELECT 1 FROM CONVENIO WHERE CONVENIO = :CONVENIO");

// Reads a positive whole number, with 0 standing for everything unusable: empty text, letters,
// zero, a negative or a number too large for int. "12" gives 12, while "12a" and "-3" give 0, so
// callers need to test for 0 only.
int numero(const QString& texto)
{
    bool ok = false;
    const int n = texto.toInt(&ok);
    return ok && n > 0 ? n : 0;
}

// Expects the code already in capitals and without dots and hyphens, as procedimento and preco
// prepare it: "10.20-3a" reaches this test as "10203A" and passes, while the raw text would fail.
bool codigoValido(const QString& codigo)
{
    static const QRegularExpression formato(QStringLiteral("^[0-9A-Z]{1,8}$"));
    return formato.match(codigo).hasMatch();
}

// The statement prints the procedures in the order of SERVICOS.ORDEM: by default the
// place of the procedure's kind among the kinds the catalogue names, so that each kind
// prints together (an X-ray among the X-rays, not under the laboratory exams).
constexpr char kTiposNaOrdem[] = "BCEPRQUMANOSHGVDTX";

// Gives the 1-based place of the kind in kTiposNaOrdem: B is 1, C is 2, R is 5 and X, the last, is
// 18. The type must not be empty, since its first character is read without a check; procedimento
// makes sure of that before calling.
QVariant ordemPadrao(const QString& tipo)
{
    const char* p = std::strchr(kTiposNaOrdem, tipo.at(0).toLatin1());
    // A letter outside the list gets sizeof, which counts the terminator: 18 letters + 1 = 19,
    // just after the known kinds. The *p test is needed because strchr also finds the terminator
    // when toLatin1 gives 0 for a character outside Latin-1; that case ends at 19 too.
    return p && *p ? QVariant(int(p - kTiposNaOrdem) + 1) : QVariant(int(sizeof kTiposNaOrdem));
}

// código | tabela | nome | tipo | CH | ordem de impressão
Resultados procedimento(db::Database& banco, const LinhaImplantacao& l)
{
    // value() gives an empty text for a field the line lacks, so a short line is refused by the
    // checks below or takes a default. Dots and hyphens are dropped so that both spellings of a
    // code lead to the same row.
    const QString codigo = l.campos.value(0).trimmed().toUpper().remove(QLatin1Char('.')).remove(QLatin1Char('-'));
    const QString oque = QStringLiteral("procedimento %1").arg(codigo);
    if (l.campos.size() > 6)
        return {recusa(oque, QStringLiteral("campos demais (6: código | tabela | nome | tipo | CH | ordem de impressão)"))};
    if (!codigoValido(codigo))
        return {recusa(oque, QStringLiteral("o código tem de 1 a 8 letras ou algarismos"))};
    // numero already turns bad text into 0, so one range test covers both a wrong text and a
    // number out of range.
    const int tabela = numero(l.campos.value(1).trimmed());
    if (tabela <= 0 || tabela > 32767)
        return {recusa(oque, QStringLiteral("a tabela é um número de 1 a 32767: \"%1\"").arg(l.campos.value(1).trimmed()))};
    const QString nome = l.campos.value(2).trimmed();
    if (nome.isEmpty() || nome.size() > 200)
        return {recusa(oque, QStringLiteral("o nome tem de 1 a 200 caracteres"))};
    // Just the length is checked, not the letter itself: a kind missing from kTiposNaOrdem is
    // accepted and prints after the others.
    const QString tipo = l.campos.value(3).trimmed().toUpper();
    if (tipo.size() != 1)
        return {recusa(oque, QStringLiteral("o tipo é uma letra (C consulta, E exame, D diária ...): \"%1\"").arg(tipo))};
    const QString ch = l.campos.value(4).trimmed();
    QString porque;
    // An empty CH counts as 0 and is not a refusal; a text that valor cannot accept gives no value
    // and leaves the reason in porque.
    const std::optional<double> valorCh = ch.isEmpty() ? std::optional<double>(0) : implantacao::valor(ch, &porque, {4, 999999.9999});
    if (!valorCh)
        return {recusa(oque, QStringLiteral("o CH: %1").arg(porque))};
    const QString textoOrdem = l.campos.value(5).trimmed();
    // The default comes first and is replaced only by a valid number in the sixth field. For type
    // R an empty field leaves 5, "40" gives 40, and "0" or "abc" refuses the line.
    QVariant ordem = ordemPadrao(tipo);
    if (!textoOrdem.isEmpty()) {
        bool ok = false;
        const int n = textoOrdem.toInt(&ok);
        if (!ok || n < 1 || n > 32767)
            return {recusa(oque, QStringLiteral("a ordem de impressão é um número de 1 a 32767: \"%1\"").arg(textoOrdem.left(40)))};
        ordem = n;
    }
    // Fee table and code together are the identity, so the same code may be registered once in
    // each table. The fee table itself must exist in TABELAHON.
    return {implantacao::incluiSeFalta(
        banco, QStringLiteral("%1 da tabela %2").arg(oque).arg(tabela),
        QStringLiteral("SELECT FIRST 1 1 FROM SERVICOS WHERE TABELA = :TABELA AND A_CODAMB = :A_CODAMB"),
        {{QStringLiteral("TABELA"), tabela}, {QStringLiteral("A_CODAMB"), codigo}},
        QStringLiteral("INSERT INTO SERVICOS (A_CODAMB, A_NOME, TABELA, A_TIPO, CH, CO, A_PORTE, A_AUXILIO, DHE, ATIVO, ORDEM) "
                       "VALUES (:A_CODAMB, :A_NOME, :TABELA, :A_TIPO, :CH, 0, 0, 0, 'N', 'S', :ORDEM)"),
        {{QStringLiteral("A_NOME"), nome}, {QStringLiteral("A_TIPO"), tipo}, {QStringLiteral("CH"), *valorCh},
         {QStringLiteral("ORDEM"), ordem}},
        {{QStringLiteral("SELECT 1 FROM TABELAHON WHERE NUMERO = :TABELA"),
          QStringLiteral("a tabela %1 não está cadastrada").arg(tabela)}})};
}

// convênio | procedimento ou produto | valor
Resultados preco(db::Database& banco, const LinhaImplantacao& l, bool matmed)
{
    // Cleaned the same way for both kinds of item, so a product typed "1.234" is read further down
    // as number 1234.
    const QString item = l.campos.value(1).trimmed().toUpper().remove(QLatin1Char('.')).remove(QLatin1Char('-'));
    const int plano = numero(l.campos.value(0).trimmed());
    // Built before the checks so that each refusal can name its line. It shows the plan as typed,
    // because plano is 0 when that text is not a number.
    const QString oque = QStringLiteral("preço %1 %2 do convênio %3")
                             .arg(matmed ? QStringLiteral("do produto") : QStringLiteral("do procedimento"), item,
                                  l.campos.value(0).trimmed());
    if (l.campos.size() > 3)
        return {recusa(oque, QStringLiteral("campos demais (3: convênio | %1 | valor)")
                                 .arg(matmed ? QStringLiteral("produto") : QStringLiteral("procedimento")))};
    if (plano <= 0)
        return {recusa(oque, QStringLiteral("o convênio é o seu código, um número"))};
    QString porque;
    // Unlike the CH of a procedure, an empty price gets no default here: the text goes to valor as
    // it is.
    const std::optional<double> v = implantacao::valor(l.campos.value(2).trimmed(), &porque);
    if (!v)
        return {recusa(oque, QStringLiteral("o valor: %1").arg(porque))};
    const Exigido planoExiste{kPlanoExiste, QStringLiteral("o convênio %1 não está cadastrado").arg(plano)};
    // A product is identified by number and a procedure by a code that may hold letters, hence the
    // separate checks, tables and prerequisites of the two branches.
    if (matmed) {
        const int produto = numero(item);
        if (produto <= 0)
            return {recusa(oque, QStringLiteral("o produto é o seu número"))};
        return {implantacao::incluiSeFalta(
            banco, oque, QStringLiteral("SELECT FIRST 1 1 FROM MATMEDCONV WHERE CONVENIO = :CONVENIO AND CODIGOMM = :CODIGOMM"),
            {{QStringLiteral("CONVENIO"), plano}, {QStringLiteral("CODIGOMM"), produto}},
            QStringLiteral("INSERT INTO MATMEDCONV (CODIGOMM, CONVENIO, VALOR) VALUES (:CODIGOMM, :CONVENIO, :VALOR)"),
            {{QStringLiteral("VALOR"), *v}},
            {planoExiste,
             {QStringLiteral("SELECT 1 FROM MATMED WHERE CODIGOMM = :CODIGOMM"),
              QStringLiteral("o produto %1 não está cadastrado").arg(produto)}})};
    }
    if (!codigoValido(item))
        return {recusa(oque, QStringLiteral("o código tem de 1 a 8 letras ou algarismos"))};
    // The price goes into A_QUANTIDA. The prerequisite looks for the code in SERVICOS without
    // naming a fee table, so having it in one table, whichever it is, is enough.
    return {implantacao::incluiSeFalta(
        banco, oque, QStringLiteral("SELECT FIRST 1 1 FROM PRECOS WHERE CONVENIO = :CONVENIO AND A_CODIGOAMB = :A_CODIGOAMB"),
        {{QStringLiteral("CONVENIO"), plano}, {QStringLiteral("A_CODIGOAMB"), item}},
        QStringLiteral("INSERT INTO PRECOS (CONVENIO, A_CODIGOAMB, A_QUANTIDA) VALUES (:CONVENIO, :A_CODIGOAMB, :A_QUANTIDA)"),
        {{QStringLiteral("A_QUANTIDA"), *v}},
        {planoExiste,
         {QStringLiteral("SELECT FIRST 1 1 FROM SERVICOS WHERE A_CODAMB = :A_CODIGOAMB"),
          QStringLiteral("o procedimento %1 não está cadastrado").arg(item)}})};
}

}  // namespace WS_UNIDADE
}  // namespace

// Procedures come before prices because a price is refused while its procedure is not registered.
QStringList SecoesImplantacaoPrecos()
{
    namespace d = WS_UNIDADE;
    return {d::kProcedimentos, d::kPrecos, d::kPrecosMatMed};
}

std::vector<ResultadoImplantacao> ImplantaPreco(db::Database& principal, const LinhaImplantacao& linha)
{
    namespace d = WS_UNIDADE;
    if (linha.secao == d::kProcedimentos)
        return d::procedimento(principal, linha);
    // Both price sections share preco; the flag is true for "precos matmed" only, and any other
    // section reaching this point is handled as a procedure price.
    return d::preco(principal, linha, linha.secao == d::kPrecosMatMed);
}
