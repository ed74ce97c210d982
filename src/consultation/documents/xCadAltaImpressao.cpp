// The discharge report's prints and its two ways of being signed: the cloud signing page
// over the PDF copy in the record folder, or the advanced e-signature service.
#include <QCheckBox>
#include <QDir>
#include <QPushButton>
#include <QScopeGuard>
#include <QUrl>

#include "consultation/documents/xCadAlta.h"
#include "printing/sheets/xFicha_EvolucaoOutInf2.h"
#include "printing/xGanchosAlta.h"
#include "core/xParametros.h"
#include "core/xRotinasExternas.h"
#include "data/xAssinaturaEletronica.h"
#include "data/xDados.h"
#include "data/xGanchosPrincipal.h"
#include "platform/db/Statement.h"
#include "platform/richtext/PlainText.h"
#include "platform/ui/DBMemo.h"
#include "platform/ui/DBRichEdit.h"
#include "platform/ui/Dialogs.h"

namespace {
namespace WS_UNIDADE {

// The CODIGO test matters during an insert: the data set is then open and not empty, yet the row
// may still lack its number, and both the print and the file name are built from that number.
bool comRelatorio(db::DataSet& alta)
{
    return alta.active() && !alta.isEmpty() && !alta.field(QStringLiteral("CODIGO")).isNull();
}

// A date as the short format writes it, with the time when it has one.
QString dataCurta(const QDateTime& quando)
{
    // A time of exactly midnight counts as no time. 07/03/2024 00:00 gives "07/03/2024",
    // 07/03/2024 14:05 gives "07/03/2024 14:05:00", and an invalid date gives an empty text.
    if (!quando.isValid())
        return {};
    return quando.time() == QTime(0, 0) ? quando.date().toString(QStringLiteral("dd/MM/yyyy"))
                                        : quando.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
}

}  // namespace WS_UNIDADE
}  // namespace

// Besides building the name, this creates the attendance's folder, so callers can write to the
// path at once. With attendance 1520 and report 87 the result ends in
// "prontuario_1520/relatorioalta_87.pdf". AssinaturaAvancadaClick builds the same "relatorioalta_"
// name for the signing page, so the two must change together.
QString TCad_Alta::ArquivoPDFAlta()
{
    QString pasta;
    PastaProntuario(pasta);
    if (pasta.isEmpty())
        return {};
    const QString cps = Alta->field(QStringLiteral("CODIGOCPS")).asString();
    const QString codigo = Alta->field(QStringLiteral("CODIGO")).asString();
    QDir(pasta).mkpath(QStringLiteral("prontuario_") + cps);
    const QString assinados = ValorParametro("pasta_prontuario_assinado").trimmed();
    // The folder for signed copies gets the same "prontuario_" subfolder, but only when the
    // installation has that parameter filled in.
    if (!assinados.isEmpty())
        QDir().mkpath(QDir(assinados).filePath(QStringLiteral("prontuario_") + cps));
    return QDir(pasta).filePath(QStringLiteral("prontuario_") + cps + QStringLiteral("/relatorioalta_") + codigo +
                                QStringLiteral(".pdf"));
}

void TCad_Alta::Imprimir(bool copiaPDF)
{
    if (!WS_UNIDADE::comRelatorio(*Alta)) {
        ui::Dialogs::information(QStringLiteral("Favor criar um relatório de alta antes de imprimir"));
        return;
    }
    const auto& imprime = Ganchos_Alta().ImprimeRelAlta;
    if (!imprime)
        return;
    BotaoImprimir->setEnabled(false);
    // The guard runs on every way out, an exception included. It goes by the state of the data set
    // instead of simply enabling, so the button stays off if a report is being edited by then.
    const auto volta = qScopeGuard([this] { BotaoImprimir->setEnabled(Alta->state() == db::State::Browse); });
    // An empty name reaches the print hook in two cases: no copy was asked for, or the record
    // folder is not configured.
    const QString arquivo = copiaPDF ? ArquivoPDFAlta() : QString();
    imprime(Alta->field(QStringLiteral("CODIGO")).asInteger(), DiretoImpressora->isChecked(), arquivo);
}

void TCad_Alta::ImprimeUCI()
{
    // The ICU sheet is built on first use and kept for later prints, so its attendance has to be
    // set again on each call.
    if (!FichaUCI)
        FichaUCI = std::make_unique<TFicha_EvolucaoOutInf2>();
    // The report's own attendance, whatever the main window stands on now.
    FichaUCI->codigocps = Alta->active() && !Alta->isEmpty() ? Alta->field(QStringLiteral("CODIGOCPS")).asInteger()
                                                             : CodigoCPS;
    if (DiretoImpressoraUCI->isChecked())
        FichaUCI->Imprime();
    else
        FichaUCI->Visualiza();
}

// Mixes two sources: the six texts come from the controls on screen, while codes, author and date
// come from the current row. Called during an edit it therefore carries text not yet posted, which
// is why AssinaturaAvancadaClick builds it a second time after saving.
DocumentoAssinatura TCad_Alta::DocumentoAlta()
{
    namespace d = WS_UNIDADE;
    db::DataSet& a = *Alta;
    const QString codigo = a.field(QStringLiteral("CODIGO")).asString();
    const QString cps = a.field(QStringLiteral("CODIGOCPS")).asString();
    db::Statement s(*a.database(), a.transaction());
    s.setSql(QStringLiteral("SELECT P.A_NOME, P.A_CPF, P.MATRICULA FROM PACIENTE P INNER JOIN CPS1 C ON "
                            "(C.CODIGOPAC = P.CODIGOPAC) WHERE C.CODIGOCPS = :C"));
    s.param(QStringLiteral("C")).setValue(a.field(QStringLiteral("CODIGOCPS")).value());
    s.execute();
    DocumentoAssinatura doc;
    // Without a matching patient row the three patient fields stay empty, and the caller then
    // refuses to sign for lack of CPF and registration number.
    if (s.next()) {
        doc.paciente = s.value(0).toString();
        doc.cpfPaciente = s.value(1).toString().trimmed();
        doc.matriculaPaciente = s.value(2).toString().trimmed();
    }
    s.close();
    // The sections as the form shows them.
    const QString historico = richtext::plainTextOfRtf(HISTORICO->rtf(), u"\r\n").trimmed();
    const auto memo = [](ui::DBMemo* m) { return m->storedText(); };
    // Headings, section order and the CR LF separators are part of the signed text, so treat them
    // as content and not as layout. The last section ends without a separator.
    doc.texto = QStringLiteral("HISTÓRIA DA ADMISSÃO:") + historico + QStringLiteral("\r\n") +
                QStringLiteral("SUSPEITA(S) DIAGNOÓSTICA(S):") + memo(DIAGNOSTICO) + QStringLiteral("\r\n") +
                QStringLiteral("EVOLUCÃO NO INTERNAMENTO:") + memo(EVOLUCAO) + QStringLiteral("\r\n") +
                QStringLiteral("EXAMES LABORATÓRIAS:") + memo(MEDICAMENTO) + QStringLiteral("\r\n") +
                QStringLiteral("ORIENTAÇÕES APÓS ALTA:") + memo(PLANO) + QStringLiteral("\r\n") +
                QStringLiteral("CONDIÇÕES DE ALTA:") + memo(CONDICAO);
    doc.tipo = TipoDocumentoAssinatura::Alta;
    doc.tabela = QStringLiteral("ALTA");
    doc.chave = codigo;
    // The signature names the user who created the report and the creation time (USER1,
    // DATAUSER1), not the last one to change it.
    doc.profissional = a.field(QStringLiteral("USER1")).asString();
    doc.data = d::dataCurta(a.field(QStringLiteral("DATAUSER1")).asDateTime());
    doc.codicocps = cps;
    doc.filename = QStringLiteral("RELATORIO DE ALTA");
    doc.prontuario = codigo;
    doc.registro = codigo;
    doc.membroProntuario = QStringLiteral("vorstalRecord");
    doc.documentoComFimDeLinha = true;
    doc.leiaute = LeiautePacoteAssinatura::Linhas;
    return doc;
}

void TCad_Alta::AssinaturaAvancadaClick()
{
    namespace d = WS_UNIDADE;
    // Only the browse state is turned away here. A report still being typed may have no number
    // yet, and the branches below save it first.
    if (!d::comRelatorio(*Alta) && Alta->state() == db::State::Browse) {
        ui::Dialogs::information(QStringLiteral("Favor criar um relatório de alta antes de imprimir"));
        return;
    }
    // A filled client id selects the cloud page, and this branch returns on every path, so the
    // advanced service below is reached only when the parameter is blank.
    if (!ValorParametro("SafeID_client_id").trimmed().isEmpty()) {
        // The cloud page signs the PDF copy; without a record folder there is nothing to sign.
        if (Alta->state() == db::State::Edit || Alta->state() == db::State::Insert)
            confirm();
        if (!d::comRelatorio(*Alta))
            return;
        const QString arquivo = ArquivoPDFAlta();
        if (arquivo.isEmpty())
            return;
        // The PDF is produced anew from the current report before the page opens, because that
        // page works on the file and not on the database row.
        if (const auto& imprime = Ganchos_Alta().ImprimeRelAlta)
            imprime(Alta->field(QStringLiteral("CODIGO")).asInteger(), DiretoImpressora->isChecked(), arquivo);
        const QUrl pagina = PaginaAssinaturaA3(
            ArquivoAssinaturaA3(Alta->field(QStringLiteral("CODIGOCPS")).asString(),
                                QStringLiteral("relatorioalta_") + Alta->field(QStringLiteral("CODIGO")).asString()),
            QString::number(Dados->UsuarioLogado()));
        if (!pagina.isEmpty() && AbreEnderecoWeb())
            AbreEnderecoWeb()(pagina);
        return;
    }
    ServicoAssinatura& servico = ServicoDeAssinatura();
    if (!servico.instalado())
        return;
    DocumentoAssinatura doc = DocumentoAlta();
    // One of the two identifiers is enough. The test comes before the save, so a patient with
    // neither leaves the edit open and unposted.
    if (doc.cpfPaciente.isEmpty() && doc.matriculaPaciente.isEmpty()) {
        ui::Dialogs::warning(QStringLiteral("Necessário CPF do paciente e ou Matricula do Paciente"));
        return;
    }
    if (Alta->state() == db::State::Edit || Alta->state() == db::State::Insert) {
        confirm();
        // A refused post leaves the data set in edit or insert, and signing stops there, since the
        // screen would differ from what is stored.
        if (Alta->state() != db::State::Browse || !d::comRelatorio(*Alta))
            return;
        doc = DocumentoAlta();
    }
    // This has to follow the save: beforePost clears HASH when a signed text was changed. A signed
    // report edited in its EVOLUCAO thus passes here, while one saved with only its date changed
    // is still refused.
    if (!Alta->field(QStringLiteral("HASH")).asString().trimmed().isEmpty()) {
        ui::Dialogs::warning(QStringLiteral("Prontuário já foi assinado digitalmente anteriormente"));
        return;
    }
    // The client checks the stored hash again, sends, and stores and commits the answer.
    const QString hash = servico.Assina(doc, this);
    // The service writes to the table by itself, so the row is read again to bring the stored
    // signature into the data set. An empty answer means nothing was signed.
    if (!hash.isEmpty())
        Alta->refresh();
}
