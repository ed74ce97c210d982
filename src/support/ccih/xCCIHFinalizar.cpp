// "Finalizar" and "Assinatura Avançada": the request printed in its plan's layout, the
// PDF of the standard layout in the attendance's record folders, and the signing page.
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

#include "core/xRotinasPDF.h"
#include "core/xSGBD.h"
#include "data/agenda/xAgendaComum.h"
#include "data/xAssinaturaEletronica.h"
#include "data/xDados.h"
#include "data/xGanchosPrincipal.h"
#include "data/xRubricaProfissional.h"
#include "platform/db/DataSet.h"
#include "platform/net/Url.h"
#include "platform/report/Picture.h"
#include "platform/ui/Dialogs.h"
#include "printing/xParametrosLidos.h"
#include "support/ccih/xCCIH.h"
#include "support/ccih/xFicha_CCIH.h"
#include "support/ccih/xFicha_CCIH2.h"

// Only builds the path and creates nothing on disk: attendance 123 and request 7 give
// "prontuario_123/ccih_7.pdf" under the given folder. assinaturaClick passes the same "ccih_"
// name, without the extension, for the signing page, so the two must change together.
QString TCCIH::ArquivoPdf(const QString& pastaProntuario, int codigocps, int indice)
{
    return QDir(QDir(pastaProntuario).filePath(QStringLiteral("prontuario_") + QString::number(codigocps)))
        .filePath(QStringLiteral("ccih_") + QString::number(indice) + QStringLiteral(".pdf"));
}

// Either the plan's FROMCONVENIO code or its name is enough. Both are trimmed before comparing,
// and an attendance with no matching row yields empty strings, which selects the standard layout.
bool TCCIH::LayoutConvenio(int codigocps) const
{
    const QVariantMap plano = agenda::Linha(
        dados_,
        QStringLiteral("SELECT V.FROMCONVENIO, V.A_NOME FROM CPS1 C INNER JOIN CONVENIO V ON (V.CONVENIO = C.CONVENIO) "
                       "WHERE C.CODIGOCPS = :C"),
        {{QStringLiteral("C"), codigocps}});
    return plano.value(QStringLiteral("FROMCONVENIO")).toString().trimmed() == QLatin1String("2") ||
           plano.value(QStringLiteral("A_NOME")).toString().trimmed() == QLatin1String("PLANSERV");
}

void TCCIH::ImprimirClick()
{
    // Cleared before any exit, so UltimoPdf() can't report a file from an earlier run when this
    // one writes none.
    ultimoPdf_.clear();
    // With nothing to print the button still finishes the dialog as accepted.
    if (!ccih->active() || ccih->isEmpty()) {
        done(QDialog::Accepted);
        return;
    }
    // Unlike the empty list above, a request without an attendance keeps the form open so that it
    // can be filled in.
    if (ccih->field(QStringLiteral("CPS")).isNull() || ccih->field(QStringLiteral("CPS")).asInteger() == 0) {
        ui::Dialogs::information(QStringLiteral("Preencha formulario antes de imprimir"));
        return;
    }
    const int indice = ccih->field(QStringLiteral("INDICE")).asInteger();
    const int cps = ccih->field(QStringLiteral("CPS")).asInteger();
    if (LayoutConvenio(cps))
        ImprimeConvenio(indice, cps);
    else
        ImprimePadrao(indice, cps);
    done(QDialog::Accepted);
}

void TCCIH::ImprimePadrao(int indice, int cps)
{
    // The report is created once and reused, so INDICE and varcps have to be set on every call.
    if (!Ficha_CCIH)
        Ficha_CCIH = new TFicha_CCIH(dados_);
    Ficha_CCIH->INDICE = indice;
    Ficha_CCIH->varcps = QString::number(cps);
    // Direct printing ends here; the folder checks and the PDF export below run only with the box
    // unchecked.
    if (DiretoImpressora->isChecked()) {
        Ficha_CCIH->Mostra(true);
        return;
    }
    if (modoAssinatura_ == 7) {
        const QString raiz = ParametroAparado("pasta_prontuario");
        const QString assinados = ParametroAparado("pasta_prontuario_assinado");
        // A missing setting or folder only shows a message. The preview at the end still opens,
        // and ultimoPdf_ stays empty.
        if (raiz.isEmpty()) {
            ui::Dialogs::information(QStringLiteral("Configuração de pasta para armazenamento arquivos digitais não "
                                                    "definido\rParametro de Configuração: pasta_prontuario"));
        } else if (!QDir(raiz).exists()) {
            ui::Dialogs::error(QStringLiteral("A pasta não foi encontrada Impossivel continuar.\rpasta: ") + raiz);
        } else {
            // Makes the attendance's folder under the signed-records root ahead of time; the PDF
            // itself goes under the unsigned root.
            if (!assinados.isEmpty())
                QDir().mkpath(QDir(assinados).filePath(QStringLiteral("prontuario_") + QString::number(cps)));
            const QString arquivo = ArquivoPdf(raiz, cps, indice);
            QDir().mkpath(QFileInfo(arquivo).absolutePath());
            // The export works on the report object itself, so its data is prepared first. The
            // path is remembered only when the export succeeds.
            Ficha_CCIH->Prepara();
            if (ExportaPDF(*Ficha_CCIH, arquivo))
                ultimoPdf_ = arquivo;
        }
    }
    Ficha_CCIH->Mostra(false);
}

void TCCIH::ImprimeConvenio(int indice, int cps)
{
    if (!Ficha_CCIH2)
        Ficha_CCIH2 = new TFicha_CCIH2(dados_);
    Ficha_CCIH2->INDICE = indice;
    Ficha_CCIH2->varcps = QString::number(cps);
    Ficha_CCIH2->Prepara();
    // The requester's initials, when stored and wanted.
    bool ok = false;
    // MEDICORESP is text holding a user code. If it isn't a number, ok stays false, the query is
    // skipped and the doctor becomes 0, which also skips the signature lookup.
    const int usuario = ccih->field(QStringLiteral("MEDICORESP")).asString().trimmed().toInt(&ok);
    const int medico =
        ok ? agenda::Linha(dados_,
                           QStringLiteral("SELECT M.A_MEDICOS FROM MEDICOS M INNER JOIN USUARIOS U ON "
                                          "(U.MEDICO=M.A_MEDICOS) WHERE U.CODIGO = :CODIGO"),
                           {{QStringLiteral("CODIGO"), usuario}})
                 .value(QStringLiteral("A_MEDICOS"))
                 .toInt()
           : 0;
    const QByteArray rubrica =
        medico > 0 && SGBD ? RubricaProfissional(SGBD->Imagens, SGBD->TransImagens, medico) : QByteArray();
    // The report is reused between calls, so the previous doctor's image is removed before
    // deciding on this one.
    Ficha_CCIH2->Assinatura->clear();
    Ficha_CCIH2->Assinatura->enabled = false;
    // The question is asked only when a stored image was found; answering No leaves the picture
    // disabled.
    if (!rubrica.isEmpty() &&
        ui::Dialogs::message(ui::Confirmation,
                             QStringLiteral("Deseja adicionar a assinatura digitalizada do médico no prontuário?"),
                             {ui::Button::Yes, ui::Button::No}) == ui::Button::Yes) {
        Ficha_CCIH2->Assinatura->stretch = false;
        // An image that can't be loaded leaves the picture disabled instead of printing an empty
        // one.
        Ficha_CCIH2->Assinatura->enabled = Ficha_CCIH2->Assinatura->loadFromData(rubrica);
    }
    if (DiretoImpressora->isChecked())
        Ficha_CCIH2->print();
    else
        Ficha_CCIH2->preview();
}

void TCCIH::assinaturaClick()
{
    if (ParametroAparado("SafeID_client_id").isEmpty())
        return;
    // Read before ImprimirClick, which can close the form; with no current request both stay 0.
    const int indice = ccih->active() && !ccih->isEmpty() ? ccih->field(QStringLiteral("INDICE")).asInteger() : 0;
    const int cps = ccih->active() && !ccih->isEmpty() ? ccih->field(QStringLiteral("CPS")).asInteger() : 0;
    modoAssinatura_ = 7;
    // Puts the mode back to 0 even if ImprimirClick throws. Otherwise a later plain "Finalizar"
    // would also export the PDF.
    struct VoltaModo {
        int& modo;
        ~VoltaModo() { modo = 0; }
    } volta{modoAssinatura_};
    ImprimirClick();
    modoAssinatura_ = 0;
    const QUrl endereco = PaginaAssinaturaA3(ArquivoAssinaturaA3(QString::number(cps), QStringLiteral("ccih_") +
                                                                                           QString::number(indice)),
                                             QString::number(codigoUsuario()));
    // An empty address has two messages: one when the configured signer address isn't a secure web
    // address, the other for the remaining cases.
    if (endereco.isEmpty()) {
        if (!net::isSecureWebAddress(QUrl(ParametroAparado("safeid_enderecoassinador"))))
            ui::Dialogs::error(QStringLiteral("O endereço do assinador digital precisa usar https."));
        else
            ui::Dialogs::warning(QStringLiteral("Assinatura A3 não configurada"));
        return;
    }
    // The opener is a replaceable hook; when none is set, nothing is opened.
    if (AbreEnderecoWeb())
        AbreEnderecoWeb()(endereco);
}
