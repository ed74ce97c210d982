// Moving between professionals: the four navigation buttons and the five searches, each
// re-aiming the WHERE line of Medicos at a bound value; and the buttons that open the
// mail program, the map, the personal site and the postal service's page.
#include "registry/profissionais/xCad_Medicos.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QUrl>

#include "core/xMostraAuditoria.h"
#include "core/xRotinasExternas.h"
#include "core/xRotinasNavegacao.h"
#include "core/xRotinasTexto.h"
#include "data/consulta/pickers/xConsultaMedicos.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/EngineError.h"
#include "platform/ui/DBImage.h"
#include "platform/ui/Dialogs.h"
#include "platform/net/Url.h"

namespace {
namespace WS_UNIDADE {

// Moves the form from one professional to another and hands addresses to the desktop. The four
// searches by typed value share busca: it asks for the value, checks it by its Tipo, reopens
// Medicos under the given condition and then settles on the record found by its A_MEDICOS key, or
// returns to the previous one when nothing matches. The search by name skips that path, because
// its dialog already yields a code. Searches do nothing while a record is being edited or
// inserted, so a half-typed record is not left behind.
enum Tipo { PorCodigo, PorConselho, PorCPF, PorCNS };

// Only web pages and mail reach the desktop's handlers.
void abreEndereco(const QString& endereco)
{
    QUrl url = QUrl::fromUserInput(endereco.trimmed());
    // The scheme is tested on the parsed URL, since fromUserInput may have supplied one itself. An
    // address that fails the test is dropped without a message.
    if (!net::isWebAddress(url) && !(url.isValid() && url.scheme().toLower() == QLatin1String("mailto")))
        return;
    QDesktopServices::openUrl(url);
}

}  // namespace WS_UNIDADE
}  // namespace

void TCad_Medicos::Navega(int direcao)
{
    if (Medicos->state() != db::State::Browse && Medicos->state() != db::State::Inactive)
        return;
    // The number is cast to Direcao below, so a value outside 1 to 4 has to stop here.
    if (direcao < 1 || direcao > 4)
        return;
    if (!Medicos->active())
        Medicos->open();
    NavegaRegistro(QStringLiteral("A_MEDICOS"), QStringLiteral("GEN_MEDICOS"), *xMedicos, 1, Direcao(direcao));
    DataSourceDataChange();
}

// The condition must call its parameter :VALOR, the one name bound here. The kind decides how the
// answer is checked and whether a number or the typed text is bound.
void TCad_Medicos::busca(const QString& prompt, const QString& condicao, int tipo)
{
    namespace d = WS_UNIDADE;
    if (Medicos->state() == db::State::Edit || Medicos->state() == db::State::Insert)
        return;
    const std::optional<QString> resposta = ui::Dialogs::inputQuery(QStringLiteral("Ir Para"), prompt);
    // No value at all ends the search quietly, which differs from an empty text: under PorCodigo
    // that one fails the number test and is refused with a message.
    if (!resposta)
        return;
    QVariant valor;
    switch (tipo) {
    case d::PorCodigo: {
        const QString texto = TiraAcentos(*resposta).trimmed();
        bool numero = false;
        const qint64 codigo = texto.toLongLong(&numero);
        // refuse does not return, so the code below can count on a valid number.
        if (!numero)
            ui::Dialogs::refuse(ui::Error, QStringLiteral("'%1' não é um valor inteiro válido").arg(texto));
        if (codigo <= 0)
            return;
        valor = codigo;
        break;
    }
    case d::PorConselho: {
        bool numero = false;
        const qint64 n = resposta->trimmed().toLongLong(&numero);
        if (!numero)
            ui::Dialogs::refuse(ui::Error, QStringLiteral("'%1' não é um valor inteiro válido").arg(resposta->trimmed()));
        if (n <= 0)
            return;
        // The number serves as a check; the typed text is what gets bound, because A_CREMEB is a
        // text column. An answer of 00123 passes as 123 but is compared as 00123.
        valor = *resposta;
        break;
    }
    default:
        if (resposta->isEmpty())
            return;
        valor = *resposta;
        break;
    }
    // Must be read before the reopen, which replaces the current record; it is the way back when
    // the search finds nothing.
    const QVariant anterior = CodigoAtual();
    reabreNoFiltro(condicao, {{QStringLiteral("VALOR"), valor}});
    if (Medicos->isEmpty()) {
        ui::Dialogs::warning(QStringLiteral("Registro não Encontrado!"));
        PosicionaNoCodigo(anterior);
        return;
    }
    // The search condition served to find the key. Where several records match, the one the
    // reopened dataset stands on is taken.
    PosicionaNoCodigo(Medicos->field(QStringLiteral("A_MEDICOS")).value());
}

void TCad_Medicos::BotaoCodigoClick()
{
    busca(QStringLiteral("Codigo..."), QStringLiteral("WHERE A_MEDICOS = :VALOR"), WS_UNIDADE::PorCodigo);
}

void TCad_Medicos::BotaoCremebClick()
{
    // The CAST makes the parameter a text of up to 60 characters, whatever the width of the
    // column.
    busca(QStringLiteral("Codigo..."), QStringLiteral("WHERE A_CREMEB = CAST(:VALOR AS VARCHAR(60))"),
          WS_UNIDADE::PorConselho);
}

void TCad_Medicos::SpeedButton1Click()
{
    busca(QStringLiteral("Codigo..."), QStringLiteral("WHERE A_CPF = CAST(:VALOR AS VARCHAR(60))"),
          WS_UNIDADE::PorCPF);
}

void TCad_Medicos::SpeedButton9Click()
{
    busca(QStringLiteral("CNS..."), QStringLiteral("WHERE SUS = CAST(:VALOR AS VARCHAR(60))"),
          WS_UNIDADE::PorCNS);
}

void TCad_Medicos::BotaoNomeClick()
{
    if (Medicos->state() == db::State::Edit || Medicos->state() == db::State::Insert)
        return;
    TConsultaMedicos* consulta = CriaConsultaMedicos();
    if (consulta->Show() != 1)
        return;
    const QString codigo = consulta->A_MEDICOS();
    // An empty code would turn into 0 in the conversion below and move the form to a key nobody
    // chose.
    if (codigo.isEmpty())
        return;
    PosicionaNoCodigo(codigo.toLongLong());
}

void TCad_Medicos::BotaoAuditoriaClick()
{
    if (!Medicos->active() || Medicos->isEmpty())
        return;
    const auto v = [this](const char* coluna) { return Medicos->field(QString::fromLatin1(coluna)).asString(); };
    MostraAuditoria(v("CODIGO"), v("A_CODIGO1"), v("DATA1"), v("DATA2"), v("IP"), v("VERSAO"), v("IP1"), v("VERSAO1"));
}

void TCad_Medicos::SpeedButton6Click()
{
    if (!Medicos->active() || Medicos->isEmpty())
        return;
    const QString email = Medicos->field(QStringLiteral("EMAIL")).asString().trimmed();
    if (!email.isEmpty())
        WS_UNIDADE::abreEndereco(QStringLiteral("mailto:") + email);
}

void TCad_Medicos::SpeedButton7Click()
{
    if (!Medicos->active() || Medicos->isEmpty())
        return;
    AbreMapaEndereco(Medicos->field(QStringLiteral("ENDERECO")).asString(), Medicos->field(QStringLiteral("CIDADE")).asString(),
                     Medicos->field(QStringLiteral("UF")).asString());
}

void TCad_Medicos::HTMLClick()
{
    if (!Medicos->active() || Medicos->isEmpty())
        return;
    const QString site = Medicos->field(QStringLiteral("HTML")).asString().trimmed();
    if (site.isEmpty())
        return;
    WS_UNIDADE::abreEndereco(site.contains(QLatin1String("://")) ? site : QStringLiteral("http://") + site);
}

void TCad_Medicos::SpeedButton3Click()
{
    WS_UNIDADE::abreEndereco(QStringLiteral("https://buscacepinter.correios.com.br/app/endereco/index.php"));
}

void TCad_Medicos::FotoDblClick()
{
    if (!Medicos->active())
        return;
    const QString arquivo =
        QFileDialog::getOpenFileName(this, QStringLiteral("Foto"), {}, QStringLiteral("Bitmaps (*.BMP *.bmp)"));
    if (arquivo.isEmpty())
        return;
    // In Browse the record has to enter edit before the picture is loaded, and an empty dataset
    // has no record to edit. In Edit or Insert the picture joins the changes under way; nothing is
    // posted here.
    if (Medicos->state() == db::State::Browse) {
        if (Medicos->isEmpty())
            return;
        Medicos->edit();
    }
    DBImageFoto->loadFromFile(arquivo);
}

void TCad_Medicos::LimparTipoEmpresa()
{
    if (!Medicos->active() || Medicos->isEmpty())
        return;
    // The cleared field stays pending with the other changes, as no post follows.
    if (Medicos->state() == db::State::Browse)
        Medicos->edit();
    Medicos->field(QStringLiteral("TIPOEMPRESA")).clear();
}
