// The registry's envelope, the plan summary, the audit box, the help page, the documents
// tab and the plan's site and mail addresses.
#include "billing/catalogue/plans/xConvenios.h"

#include <QCheckBox>
#include <QDesktopServices>
#include <QInputDialog>
#include <QTabWidget>
#include <QUrl>

#include "core/xAjudaOnline.h"
#include "core/xMostraAuditoria.h"
#include "core/xObrigatoriosConvenio.h"
#include "data/xAcessos.h"
#include "data/xBancoImagensQuadro.h"
#include "platform/db/DataSet.h"
#include "platform/net/Url.h"
#include "platform/report/Label.h"
#include "platform/ui/Dialogs.h"
#include "billing/catalogue/plans/xEnvelopepequeno.h"
#include "registry/xEnvelope.h"

// Fills one of two envelope forms from the current plan and prints or previews it. Without a
// current plan, or without the right to print envelopes, nothing happens.
void TCad_Convenios::ActImprimirExecute()
{
    if (!Convenio->active() || Convenio->isEmpty())
        return;
    if (!VerificaAcesso(QStringLiteral("Impressão de Envelope"), 3, 9, -1, QStringLiteral("T")))
        return;
    // A reference to the member and not a copy, so the form created below stays in the registry
    // and is used again next time. The small and the normal envelope are kept apart.
    std::shared_ptr<TEnvelope>& escolhido = cbEnvp->isChecked() ? EnvelopePequeno : Envelope;
    if (!escolhido)
        escolhido = cbEnvp->isChecked() ? std::shared_ptr<TEnvelope>(std::make_shared<TEnvelopepequeno>())
                                        : std::make_shared<TEnvelope>();
    TEnvelope& e = *escolhido;
    const auto v = [this](const char* coluna) { return Convenio->field(QString::fromLatin1(coluna)).asString(); };
    const QString destinatario = ui::Dialogs::inputBox(QStringLiteral("Destinatário"), QStringLiteral("Nome"), v("CONTATO"));
    // The plan's contact is offered as the addressee. If the answer is blank, the line is left
    // empty and no lone "Att: " is printed.
    e.w_Att->caption = destinatario.trimmed().isEmpty() ? QString() : QStringLiteral("Att: ") + destinatario;
    e.w_Nome->caption = v("A_NOME");
    e.w_Endereco3->caption = v("ENDERECO1") + QStringLiteral(", ") + v("BAIRRO1");
    // The mask sets the punctuation of the postal code: 12345678 becomes 12.345-678.
    e.w_Endereco4->caption = v("CIDADE1") + QStringLiteral("/") + v("UF1") + QStringLiteral("    C.E.P.:") +
                             FormataMascara(QStringLiteral("99.999-999;0"), v("CEP1"));
    e.w_Codigo->enabled = false;
    if (CheckBox1->isChecked())
        e.print();
    else
        e.preview();
}

void TCad_Convenios::BotaoResumoClick()
{
    if (CodigoAtual() > 0)
        ImprimeObrigatoriosConvenio(CodigoAtual());
}

void TCad_Convenios::BotaoAuditoriaClick()
{
    if (!Convenio->active() || Convenio->isEmpty())
        return;
    const auto v = [this](const char* coluna) { return Convenio->field(QString::fromLatin1(coluna)).asString(); };
    MostraAuditoria(v("CODIGO"), v("A_CODIGO1"), v("DATA1"), v("DATA2"), v("IP"), v("VERSAO"), v("IP1"), v("VERSAO1"));
}

void TCad_Convenios::BotaoAjudaClick()
{
    AbreAjudaOnline(9);
}

void TCad_Convenios::BotaoImagemClick()
{
    PageControl1->setCurrentWidget(TabDocumentos);
}

// Opens the address held in the given column as a mail or a web address, depending on email. An
// empty column, or an address that fails the check below, ends without a message.
void TCad_Convenios::AbreEndereco(const QString& coluna, bool email)
{
    if (!Convenio->active() || Convenio->isEmpty())
        return;
    const QString endereco = Convenio->field(coluna).asString().trimmed();
    if (endereco.isEmpty())
        return;
    // Web addresses are often stored without a scheme, and fromUserInput supplies one. A mail
    // address gets its "mailto:" here.
    const QUrl url = email ? QUrl(QStringLiteral("mailto:") + endereco) : QUrl::fromUserInput(endereco);
    // Only web pages and mail reach the desktop's handlers.
    const bool mail = url.isValid() && url.scheme().toLower() == QLatin1String("mailto");
    if (email ? !mail : !net::isWebAddress(url))
        return;
    // A function set through AbridorEnderecos takes the place of the desktop's handler, but only
    // after the address has passed the check.
    if (AbridorEnderecos())
        AbridorEnderecos()(url);
    else
        QDesktopServices::openUrl(url);
}

// Returned by reference so that an opener can be assigned. The object is static, so an assignment
// holds for every instance of the registry until it is replaced or emptied.
std::function<void(const QUrl&)>& TCad_Convenios::AbridorEnderecos()
{
    static std::function<void(const QUrl&)> abridor;
    return abridor;
}
