// The history of an earlier attendance of the request's patient, imported into the
// request's history and diagnostic results.
#include <QTextEdit>

#include "billing/autorizacao/xSolicitaInter.h"
#include "core/xParametros.h"
#include "data/agenda/xAgendaComum.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "platform/richtext/PlainText.h"
#include "platform/ui/Dialogs.h"

namespace {

// A null column gives an empty string, and so does one whose text is blank once the RTF is
// stripped and trimmed. SpeedButton3Click relies on that to drop the label of a part with nothing
// to show.
QString textoDoHistorico(const QVariant& valor)
{
    if (valor.isNull())
        return {};
    // Stored bytes go through untouched; only values that arrive as text are encoded to UTF-8
    // first.
    const QByteArray bytes = valor.typeId() == QMetaType::QByteArray ? valor.toByteArray() : valor.toString().toUtf8();
    return richtext::plainTextOfRtf(bytes).trimmed();
}

// A procedure's name as the results list it: its first character as stored, the rest
// (up to the hundredth) in lower case.
QString nomeExame(const QString& procedimento)
{
    // Example: "RAIO X DE TORAX" becomes "Raio x de torax".
    return (procedimento.left(1) + procedimento.mid(1, 99).toLower()).trimmed();
}

}  // namespace

// Asks for an attendance number, reads that attendance for the request's patient and builds two
// texts, which pass through w_Copiar and w_Copiar2 into HISTORICO and PROVADIAG. The early returns
// all come before PoeEmEdicao, so a cancelled or refused import leaves the request as it was.
void TSolicitaInter::SpeedButton3Click()
{
    if (!Solicitacao->active() || Solicitacao->isEmpty())
        return;
    const std::optional<QString> digitado =
        ui::Dialogs::inputQuery(QStringLiteral("Atendimento"), QStringLiteral("CPS"));
    if (!digitado || digitado->trimmed().isEmpty())
        return;
    bool ok = false;
    // Text such as "12a", or a number too large for an int, leaves ok false and is shown back in
    // the message.
    const int atendimento = digitado->trimmed().toInt(&ok);
    if (!ok) {
        ui::Dialogs::error(QStringLiteral("'%1' não é um valor inteiro válido").arg(digitado->trimmed()));
        return;
    }
    // The LEFT JOIN keeps an attendance whose MEDRESP matches no row of MEDICOS.
    const QVariantMap cps = agenda::Linha(
        d,
        QStringLiteral("SELECT C.DIAGNOSTICO, C.OBSERVACAO, C.EXAME, C.ATENDIMENTO, C.TRATAMENTO, C.ANTECEDENTE, "
                       "C.RESULTADO, C.A_DATAFAT, C.A_CID, C.MARCACAO, M.A_NOME AS MEDICO FROM CPS1 C "
                       "LEFT JOIN MEDICOS M ON M.A_MEDICOS = C.MEDRESP "
                       "WHERE C.CODIGOCPS = :CPS AND C.CODIGOPAC = :PAC"),
        {{QStringLiteral("CPS"), atendimento},
         {QStringLiteral("PAC"), Solicitacao->field(QStringLiteral("CODIGOPAC")).value()}});
    if (cps.isEmpty()) {
        // Another patient's attendance never enters this request.
        ui::Dialogs::warning(QStringLiteral("Atendimento não encontrado para este paciente."));
        return;
    }

    QStringList historico;
    // The order here is the order in the text. Labels hold accents and are read as UTF-8; column
    // names are plain ASCII.
    const std::pair<const char*, const char*> partes[] = {{"Queixas:", "ATENDIMENTO"},
                                                         {"Exame Físico:", "EXAME"},
                                                         {"Diagnóstico:", "DIAGNOSTICO"},
                                                         {"Tratamento:", "TRATAMENTO"}};
    for (const auto& [rotulo, coluna] : partes) {
        const QString t = textoDoHistorico(cps.value(QString::fromLatin1(coluna)));
        if (!t.isEmpty())
            historico << QString::fromUtf8(rotulo) + t;
    }

    QStringList resultados;
    {
        // Runs in the request's own transaction, and the block ends the statement before the
        // request is put into edit.
        db::Statement pedidos(*Solicitacao->database(), Solicitacao->transaction());
        pedidos.setSql(QStringLiteral("SELECT PROCEDIMENTO FROM CPS6 WHERE CODIGOCPS6 = :C ORDER BY SEQUENCIA"));
        pedidos.param(QStringLiteral("C")).setValue(atendimento);
        pedidos.execute();
        while (pedidos.next()) {
            const QString nome = nomeExame(pedidos.value(0).toString());
            // "Exame Complementar:" has 19 characters, so the 19 blanks put the second and later
            // names under the first one.
            resultados << (resultados.isEmpty() ? QStringLiteral("Exame Complementar:") : QString(19, QLatin1Char(' '))) +
                              nome;
        }
    }
    const QString resultado = textoDoHistorico(cps.value(QStringLiteral("RESULTADO")));
    if (!resultado.isEmpty())
        resultados << QStringLiteral("Resultado:") + resultado;

    w_Copiar->setPlainText(historico.join(QLatin1Char('\n')));
    w_Copiar2->setPlainText(resultados.join(QLatin1Char('\n')));
    PoeEmEdicao();
    QString limpa;
    BuscaParametro(QStringLiteral("limpaHistorico"), limpa);
    // With S the request's HISTORICO stays as it is and the imported text is left in w_Copiar
    // only. PROVADIAG is replaced in both cases, even by an empty text when the attendance has
    // neither exams nor result.
    if (limpa.trimmed() != QLatin1String("S"))
        Solicitacao->field(QStringLiteral("HISTORICO")).setValue(w_Copiar->toPlainText());
    Solicitacao->field(QStringLiteral("PROVADIAG")).setValue(w_Copiar2->toPlainText());
}
