/*
 * Applies a price spreadsheet to a health plan's rows in MATMEDCONV. importa() first loads the
 * plan's newest row per code into atuais_, then walks the sheet: it derives the code, looks up the
 * price in force, computes the new one and, when the cents differ, hands it to grava(). That
 * method appends rows instead of updating them, and refreshes atuais_ for the sheet rows still to
 * come. Rows without a code, or with a code the plan lacks, are skipped, while a cell that cannot
 * be read is refused, which ends the import.
 */
#include "billing/catalogue/imports/xImportaPrecosMatMed.h"

#include <stdexcept>

#include "core/xRotinasTexto.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/db/UnitOfWork.h"
#include "platform/ui/Dialogs.h"
#include "platform/xlsx/Planilha.h"

namespace {
namespace WS_UNIDADE {

// A row whose CODIGOCONV is either of these two belongs to the drug import; carregaAtuais() uses
// the same pair, negated, for materials.
const QString Medicamento = QStringLiteral("72140011");
const QString MedicamentoEspecial = QStringLiteral("72000002");

[[noreturn]] void recusaNumero(const QString& texto)
{
    ui::Dialogs::refuse(ui::Error, QStringLiteral("'%1' não é um valor de ponto flutuante válido").arg(texto));
}

}  // namespace WS_UNIDADE
}  // namespace

std::optional<QString> CodigoPlanilhaMatMed(const QString& colunaA, const QString& colunaB, bool medicamento)
{
    QString codigo = CompletaEsquerda(colunaA.trimmed(), QStringLiteral("0"), 8);
    // Column B counts only for drugs and only when column A is blank. "123456" in B is padded to
    // "0000123456" and reduced below to "00123456".
    if (medicamento && colunaA.trimmed().isEmpty())
        codigo = CompletaEsquerda(colunaB.trimmed(), QStringLiteral("0"), 10);
    // Padding a blank cell gives all zeros, so this test catches both a blank code and a typed
    // zero.
    if (codigo == QLatin1String("00000000") || codigo == QLatin1String("0000000000"))
        return std::nullopt;
    if (codigo.size() == 10) {
        const QString digitos = codigo.mid(2);
        bool ok = !digitos.isEmpty();
        for (const QChar c : digitos)
            ok = ok && c.isDigit();
        if (!ok)
            ui::Dialogs::refuse(ui::Error, QStringLiteral("'%1' não é um valor inteiro válido").arg(digitos));
        // Eight digits fit a double exactly, so the round trip through a number loses nothing.
        codigo = FormataNumeroZeros(8, digitos.toDouble());
    }
    return codigo;
}

util::Currency ValorPlanilha(const QVariant& celula)
{
    // Numeric cells skip the text parser, so their value does not depend on how a number would be
    // written out.
    switch (celula.typeId()) {
    case QMetaType::Double:
    case QMetaType::Int:
    case QMetaType::LongLong:
        return util::Currency::fromDouble(celula.toDouble());
    default:
        break;
    }
    const QString texto = celula.toString();
    try {
        return util::Currency::parse(texto);
    } catch (const std::invalid_argument&) {
        // The refusal does not return, so no value is needed after the catch.
        WS_UNIDADE::recusaNumero(texto);
    }
}

double FatorPlanilha(const QVariant& celula)
{
    const QString texto = celula.typeId() == QMetaType::QString ? celula.toString().trimmed() : QString();
    if (texto == QLatin1String("1"))
        return 1;
    // Text that is no number is already refused inside ValorPlanilha(); only the sign and zero are
    // left to test here.
    const double fator = ValorPlanilha(celula).toDouble();
    // A factor divides the price: none of 0 or below.
    if (fator <= 0)
        ui::Dialogs::refuse(ui::Error, QStringLiteral("'%1' não é um fator válido").arg(
                                           celula.typeId() == QMetaType::QString ? celula.toString() : QString::number(fator)));
    return fator;
}

ImportacaoPrecosMatMed::ImportacaoPrecosMatMed(db::Database& banco, db::Transaction& tr, int convenio, Tipo tipo)
    : banco_(banco), tr_(tr), convenio_(convenio), tipo_(tipo)
{
}

void ImportacaoPrecosMatMed::carregaAtuais()
{
    namespace u = WS_UNIDADE;
    atuais_.clear();
    db::Statement st(banco_, &tr_);
    // In SQL a null CODIGOCONV satisfies neither IN nor NOT IN, so such a row is loaded for
    // neither group.
    const QString grupo = tipo_ == Tipo::Medicamento ? QStringLiteral("CODIGOCONV IN (:MED, :MEDESP)")
                                                     : QStringLiteral("CODIGOCONV NOT IN (:MED, :MEDESP)");
    st.setSql(QStringLiteral("SELECT INDICE, DATA, CODTISS, CODIGOMM, CODIGOCONV, TABELA, FATOR, BLOQUEADO, A_CODAMB, "
                             "GENERICO, NOVONOME, VALOR FROM MATMEDCONV WHERE CONVENIO = :CONVENIO AND ") +
              grupo + QStringLiteral(" AND CODTISS IS NOT NULL"));
    st.param(QStringLiteral("CONVENIO")).setValue(convenio_);
    st.param(QStringLiteral("MED")).setValue(u::Medicamento);
    st.param(QStringLiteral("MEDESP")).setValue(u::MedicamentoEspecial);
    st.execute();
    // Same order as columns 3 to 10 of the SELECT, since the loop below pairs names and values by
    // position. A new copied column must be added in both places, in the loop's count and in the
    // INSERT of grava().
    static const char* copiadas[] = {"CODIGOMM", "CODIGOCONV", "TABELA", "FATOR", "BLOQUEADO", "A_CODAMB", "GENERICO", "NOVONOME"};
    while (st.next()) {
        Atual a;
        a.indice = st.value(0).toInt();
        a.data = st.value(1).toDateTime();
        for (int i = 0; i < 8; ++i)
            a.colunas.insert(QString::fromLatin1(copiadas[i]), st.value(3 + i));
        a.valor = util::Currency::fromDouble(st.value(11).toDouble());
        const QString codigo = st.value(2).toString();
        auto it = atuais_.find(codigo);
        // The newest DATA is in force (a row without date is the oldest); the later row breaks a tie.
        const auto maisNovo = [](const Atual& x, const Atual& y) {
            // The query has no ORDER BY, so the row in force is chosen here. With equal dates,
            // INDICE 12 wins over INDICE 9.
            if (x.data.isValid() != y.data.isValid())
                return x.data.isValid();
            return x.data != y.data ? x.data > y.data : x.indice > y.indice;
        };
        if (it == atuais_.end())
            atuais_.insert(codigo, a);
        else if (maisNovo(a, *it))
            *it = a;
    }
}

// The table may hold a code with two leading zeros more than the sheet's: "12345678" is also
// sought as "0012345678". When both exist, the choice follows the rule of carregaAtuais(). The
// pointer leads into atuais_ and is good only until the next insert there.
const ImportacaoPrecosMatMed::Atual* ImportacaoPrecosMatMed::atual(const QString& codigo) const
{
    const auto a = atuais_.constFind(codigo);
    const auto b = atuais_.constFind(QStringLiteral("00") + codigo);
    const Atual* x = a == atuais_.cend() ? nullptr : &*a;
    const Atual* y = b == atuais_.cend() ? nullptr : &*b;
    if (!x || !y)
        return x ? x : y;
    if (x->data.isValid() != y->data.isValid())
        return x->data.isValid() ? x : y;
    if (x->data != y->data)
        return x->data > y->data ? x : y;
    return x->indice > y->indice ? x : y;
}

void ImportacaoPrecosMatMed::grava(const Atual& achado, const QString& codigo, util::Currency novo, const QDateTime& vigencia)
{
    // Asked once per object and only when a price really changes. If exigeInclusao refuses by
    // throwing, liberado_ stays false and nothing has been written.
    if (!liberado_) {
        if (exigeInclusao)
            exigeInclusao();
        liberado_ = true;
    }
    const util::Currency antigo = achado.valor.roundedToCents();
    // The increase and the price it records are kept or lost together.
    db::UnitOfWork unidade(tr_);
    // CODIGO receives the row's CODIGOMM, not the CODTISS code that the sheet was matched by.
    db::exec(banco_,
             QStringLiteral("INSERT INTO PRECOPLANSERV (DATA, CONVENIO, CODIGO, VALORANT, VALORNOVO) "
                            "VALUES (:DATA, :CONVENIO, :CODIGO, :VALORANT, :VALORNOVO)"),
             {{"DATA", vigencia}, {"CONVENIO", convenio_}, {"CODIGO", achado.colunas.value("CODIGOMM")},
              {"VALORANT", antigo.toDouble()}, {"VALORNOVO", novo.toDouble()}},
             &tr_);
    // The new row inherits the attributes of the row in force. FATOR is among them, so the factor
    // read from the sheet only divides the price and is not stored.
    QVariantMap valores = achado.colunas;
    if (valores.value("GENERICO").toString().trimmed().isEmpty())
        valores.insert("GENERICO", QStringLiteral("N"));
    if (valores.value("FATOR").isNull())
        valores.insert("FATOR", 1);
    valores.insert("CONVENIO", convenio_);
    valores.insert("DATA", vigencia);
    valores.insert("CODTISS", codigo);
    valores.insert("VALOR", novo.toDouble());
    valores.insert("USER1", usuario);
    valores.insert("DATA1", QDateTime::currentDateTime());
    db::Statement st(banco_, &tr_);
    st.setSql(QStringLiteral("INSERT INTO MATMEDCONV (CONVENIO, DATA, CODIGOMM, CODIGOCONV, CODTISS, TABELA, FATOR, "
                             "BLOQUEADO, A_CODAMB, GENERICO, NOVONOME, VALOR, USER1, DATA1) VALUES (:CONVENIO, :DATA, "
                             ":CODIGOMM, :CODIGOCONV, :CODTISS, :TABELA, :FATOR, :BLOQUEADO, :A_CODAMB, :GENERICO, "
                             ":NOVONOME, :VALOR, :USER1, :DATA1) RETURNING INDICE"));
    // Keys and parameters are matched by name, so the map must hold exactly the names listed in
    // VALUES.
    for (auto it = valores.cbegin(); it != valores.cend(); ++it)
        st.param(it.key()).setValue(it.value());
    st.execute();
    const int indice = st.value(0).toInt();
    st.close();
    unidade.commit();

    // achado may refer to an entry of atuais_ itself, so it is copied before the insert below can
    // replace or move that entry. This comes after the commit, so a failed write leaves the loaded
    // prices unchanged.
    Atual novoAtual = achado;
    novoAtual.indice = indice;
    novoAtual.data = vigencia;
    novoAtual.valor = novo;
    // The map now also holds VALOR, DATA and the other stamped keys; a further grava() overwrites
    // them with its own values.
    novoAtual.colunas = valores;
    atuais_.insert(codigo, novoAtual);
}

int ImportacaoPrecosMatMed::importa(const xlsx::Planilha& planilha, int primeira, int ultima, const QDateTime& vigencia)
{
    const bool medicamento = tipo_ == Tipo::Medicamento;
    carregaAtuais();
    int alterados = 0;
    // Past the sheet's used rows every row is empty.
    const int fim = std::min(ultima, planilha.rowCount());
    for (int linha = primeira; linha <= fim; ++linha) {
        if (progresso)
            progresso(linha);
        // Sheet rows count from 1 for the user and from 0 in Planilha; columns 0 to 3 are A to D.
        const int r = linha - 1;
        const std::optional<QString> codigo = CodigoPlanilhaMatMed(planilha.text(r, 0), planilha.text(r, 1), medicamento);
        if (!codigo)
            continue;
        const Atual* achado = atual(*codigo);
        if (!achado)
            continue;
        util::Currency novo;
        if (medicamento) {
            const double fator = FatorPlanilha(planilha.value(r, 3));
            const util::Currency preco = ValorPlanilha(planilha.value(r, 2));
            // The sheet gives a pack price in C and its divisor in D: 25.00 with factor 10 gives
            // 2.50. FatorPlanilha() has already ruled out a division by zero.
            novo = util::Currency::cents(preco.toDouble() / fator);
        } else {
            // An empty price cell reads as 0, as the zero-padded text always did.
            const QVariant celula = planilha.value(r, 3);
            novo = celula.isValid() ? ValorPlanilha(celula).roundedToCents() : util::Currency();
        }
        // Both sides are compared in cents, so a stored price that differs only beyond the second
        // decimal causes no new row.
        if (novo == achado->valor.roundedToCents())
            continue;
        grava(*achado, *codigo, novo, vigencia);
        ++alterados;
    }
    return alterados;
}
