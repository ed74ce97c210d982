// The main window's calls of the chosen patient to the professional's office: through the
// installation's web panel (emergency tab), the TV call service, or the waiting-room
// panel. The patient announced is the one of the row chosen when the button was pressed.
#include <QHBoxLayout>
#include <QLayout>
#include <QPushButton>
#include <QTimer>
#include <nlohmann/json.hpp>

#include "core/xParametros.h"
#include "core/xSegredosInstalacao.h"
#include "data/xChamadaPaciente.h"
#include "data/xDados.h"
#include "platform/db/EngineError.h"
#include "platform/db/Statement.h"
#include "platform/devices/PainelChamada.h"
#include "platform/net/Http.h"
#include "platform/net/NetError.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/util/IniFile.h"
#include "data/xGradeLista.h"
#include "workstation/xPrincipal.h"

namespace {
namespace WS_UNIDADE {

// An address given as host[:port][/path], with or without a scheme, always over https:
// the requests carry the installation's credentials.
QString enderecoSeguro(QString endereco)
{
    endereco = endereco.trimmed();
    for (const char* esquema : {"https://", "http://"})
        if (endereco.startsWith(QLatin1String(esquema), Qt::CaseInsensitive))
            endereco = endereco.mid(int(qstrlen(esquema)));
    // Callers add paths that begin with a slash, so trailing ones are removed to avoid a double
    // slash.
    while (endereco.endsWith(QLatin1Char('/')))
        endereco.chop(1);
    // An empty address would give the bare scheme, which is why callers test the parameter before
    // they come here.
    return QStringLiteral("https://") + endereco;
}

// Tells whether fields can be read: the dataset exists, is open and has a row. Null is accepted.
bool temLinha(const db::DataSet* ds)
{
    return ds && ds->active() && !ds->isEmpty();
}

}  // namespace WS_UNIDADE
}  // namespace

// Creates the two call buttons and the timer that frees them. The button row goes into the layout
// the page has at that moment, and criaAbaConsultorio deletes and replaces the layout of its page,
// so this must run after it.
void TPrincipal::criaChamada()
{
    ChamarPaciente = new QPushButton(QStringLiteral("Chamar Paciente"), TabEmergencia);
    ChamarPaciente->setObjectName(QStringLiteral("ChamarPaciente"));
    SpeedButton1 = new QPushButton(QStringLiteral("Chamar Paciente"), PaginaAmbulatorio);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    for (auto [pagina, botao] : {std::pair{TabEmergencia, ChamarPaciente}, std::pair{PaginaAmbulatorio, SpeedButton1}}) {
        // A page without a box layout gives null here; its button then exists but is not placed in
        // a row.
        if (auto* caixa = qobject_cast<QBoxLayout*>(pagina->layout())) {
            auto* linha = new QHBoxLayout;
            linha->addStretch(1);
            linha->addWidget(botao);
            caixa->insertLayout(0, linha);
        }
    }
    ui::connect(ChamarPaciente, &QPushButton::clicked, this, &TPrincipal::ChamarPacienteClick);
    ui::connect(SpeedButton1, &QPushButton::clicked, this, &TPrincipal::SpeedButton1Click);
    FimChamada = new QTimer(this);
    // Runs once per call. Starting it again while it runs restarts the full kPrazoMs.
    FimChamada->setSingleShot(true);
    FimChamada->setInterval(devices::ProtocoloPainelChamada::kPrazoMs);
    connect(FimChamada, &QTimer::timeout, this, [this] { FimChamadaTimer(); });
}

// Frees both buttons, whichever of them chamaPainelConsultorio had disabled.
void TPrincipal::FimChamadaTimer()
{
    FimChamada->stop();
    ChamarPaciente->setEnabled(true);
    SpeedButton1->setEnabled(true);
}

// Takes a copy of all that a call needs, so that reloading or moving the list during the call does
// not change who is announced.
TPrincipal::ChamadaEscolhida TPrincipal::chamadaDaLista(bool emergencia) const
{
    using WS_UNIDADE::temLinha;
    ChamadaEscolhida c;
    c.emergencia = emergencia;
    db::DataSet* lista = emergencia ? PacientesEmergencia : PacientesAmbulatorio;
    // The emergency tab takes the attendance from the current pick, the office tab from the
    // current row of its list.
    if (emergencia)
        c.codigocps = pacienteatual;
    else if (temLinha(lista))
        c.codigocps = lista->field(QStringLiteral("CODIGOCPS")).asInteger();
    if (temLinha(lista)) {
        c.nomeLista = lista->field(QStringLiteral("A_NOME")).asString();
        c.codigopac = lista->field(QStringLiteral("CODIGOPAC")).asInteger();
    }
    // The registry adds the full name and the nickname. If the patient is not found there both
    // stay empty, and the callers fall back to the name from the list.
    if (c.codigopac > 0 && Dados) {
        db::Statement s(*Dados->conexoes().Fatura, Dados->conexoes().TransFatura);
        s.setSql(QStringLiteral("SELECT A_NOME, APELIDO FROM PACIENTE WHERE CODIGOPAC = :CODIGOPAC"));
        s.param(QStringLiteral("CODIGOPAC")).setValue(c.codigopac);
        s.execute();
        if (s.next()) {
            c.nomeCadastro = s.value(0).toString();
            c.apelido = s.value(1).toString().trimmed();
        }
        s.close();
    }
    return c;
}

// Tries the channels in a fixed order: the web panel if configured, then the TV service if it has
// both code and password, else the waiting-room panel. Just one of them is used.
void TPrincipal::ChamarPacienteClick()
{
    const ChamadaEscolhida c = chamadaDaLista(true);
    if (!ValorParametro("painelweb").trimmed().isEmpty())
        chamaPainelWeb(c);
    else if (!ValorParametro("tvcanalmed_cod").trimmed().isEmpty() &&
             !ValorParametro("tvcanalmed_pass").trimmed().isEmpty())
        chamaServicoTV(c);
    else
        chamaPainelConsultorio(c, ChamarPaciente);
}

// The office tab does not look at "painelweb": it chooses between the TV service and the
// waiting-room panel.
void TPrincipal::SpeedButton1Click()
{
    const ChamadaEscolhida c = chamadaDaLista(false);
    if (!ValorParametro("tvcanalmed_cod").trimmed().isEmpty() &&
        !ValorParametro("tvcanalmed_pass").trimmed().isEmpty())
        chamaServicoTV(c);
    else
        chamaPainelConsultorio(c, SpeedButton1);
}

// Records the call on the attendance before it is announced. False means the caller must stop
// without calling; consultorio is null when the caller has no office to record.
bool TPrincipal::registraChamada(const ChamadaEscolhida& c, const QString* consultorio)
{
    db::DataSet& cps1 = *Dados->CPS1;
    Dados->PosicionaNaChave(cps1, c.codigocps);
    if (cps1.isEmpty())
        return false;
    // Has to be read before the write below, which works on this same row. It decides how a
    // failure is handled.
    const bool primeira = cps1.field(QStringLiteral("CHAMADORPROF")).isNull();
    bool gravou = false;
    try {
        // Abort is passed on as it is, ahead of the general handler, so it does not turn into a
        // message here.
        gravou = RegistraChamadaAtendimento(cps1, Dados->medicoatualsistema.toInt(), consultorio);
    } catch (const db::Abort&) {
        throw;
    } catch (...) {
        // Only the first call from the office tab is answered with a message; a failure in the
        // emergency tab or on a repeated call goes up to the caller.
        if (c.emergencia || !primeira)
            throw;
        // An edit left pending is dropped, so that CPS1 can be moved and edited again.
        if (cps1.state() != db::State::Browse)
            cps1.cancel();
        ui::Dialogs::information(QStringLiteral("erro 123134"));
        return false;
    }
    if (!gravou) {
        // Back to the list as it stands, on the same row.
        if (c.emergencia) {
            RecarregaEmergencia();
        } else {
            // Closing and opening reads the rows anew but loses the position, so the attendance is
            // located again by its code.
            PacientesAmbulatorio->close();
            PacientesAmbulatorio->open();
            PacientesAmbulatorio->locate(QStringLiteral("CODIGOCPS"), c.codigocps);
        }
    }
    return gravou;
}

// Records the call, then posts it as a form to the installation's web panel and shows the reply.
// The record comes first, so it stays even when the post fails.
void TPrincipal::chamaPainelWeb(const ChamadaEscolhida& c)
{
    using namespace WS_UNIDADE;
    // Checked before anything is written: a code below 1 means there is no attendance to call.
    if (c.codigocps < 1) {
        ui::Dialogs::information(QStringLiteral("Selecione o paciente para continuar."));
        return;
    }
    if (!registraChamada(c, nullptr))
        return;
    const QString sala = ConsultorioDaEstacao();
    // The user name comes from the station's settings file, when there is one, and the password
    // from the installation's secrets. Both travel as headers, apart from the form.
    const QString usuario = IniConfig ? IniConfig->readString(QStringLiteral("painelweb"), QStringLiteral("usuario")).trimmed()
                                      : QString();
    const QString senha = SegredosInstalacao::carrega().senhaPainelWeb;
    const QString cnpj = temLinha(Dados->Empresas) ? Dados->Empresas->field(QStringLiteral("CNPJ")).asString().trimmed()
                                                   : QString();
    try {
        const net::HttpResponse r = net::postForm(
            enderecoSeguro(ValorParametro("painelweb").trimmed()) + QStringLiteral("/integracaodesktop.asp"),
            {{QStringLiteral("NOMEPACIENTE"), c.nomeLista},
             {QStringLiteral("SALA"), sala},
             {QStringLiteral("CNPJ"), cnpj},
             {QStringLiteral("CODIGOCPS"), QString::number(c.codigocps)}},
            {{"USUARIO", usuario.toUtf8()}, {"SENHA", senha.toUtf8()}});
        // The panel's own answer is shown to the user as it came.
        ui::Dialogs::information(r.text());
    } catch (const net::NetError& e) {
        ui::Dialogs::information(e.message());
    }
}

// Sends the call as JSON to the TV service. This way does not go through registraChamada, so
// nothing is written to CPS1.
void TPrincipal::chamaServicoTV(const ChamadaEscolhida& c)
{
    using namespace WS_UNIDADE;
    const QString sala = ConsultorioDaEstacao();
    // The name from the registry is preferred, and the one from the list serves when the registry
    // gave none.
    const QString nome = c.nomeCadastro.isEmpty() ? c.nomeLista : c.nomeCadastro;
    const QString site = ValorParametro("tvcanalmed_url").trimmed();
    try {
        // Thrown inside the try on purpose: a missing address reaches the user through the same
        // "Erro: " message as a network failure.
        if (site.isEmpty())
            throw net::NetError(net::NetErrorKind::InvalidRequest,
                                QStringLiteral("endereço do serviço de chamada (tvcanalmed_url) não configurado"));
        const QString base = enderecoSeguro(site);
        nlohmann::ordered_json corpo;
        corpo["cod"] = ValorParametro("tvcanalmed_cod").trimmed().toStdString();
        corpo["pass"] = ValorParametro("tvcanalmed_pass").trimmed().toStdString();
        corpo["photo_url"] = (base + QStringLiteral("/img/photos/photo7.png")).toStdString();
        corpo["text_sm"] = (QStringLiteral("Consultório ") + sala).toStdString();
        corpo["text_lg"] = sala.toStdString();
        corpo["text_bottom"] = nome.toStdString();
        // For "Ana" and office "3" the spoken text is "Atenção Ana. Compareça ao Consultório 3".
        corpo["text_speech"] =
            (QStringLiteral("Atenção ") + nome + QStringLiteral(". Compareça ao Consultório ") + sala).toStdString();
        net::HttpRequest pedido;
        pedido.method = net::HttpMethod::Post;
        pedido.url = base + QStringLiteral("/call-patient");
        pedido.contentType = "application/json; charset=utf-8";
        pedido.body = QByteArray::fromStdString(corpo.dump());
        // The success message below is reached only when this does not throw.
        net::sendChecked(pedido);
        ui::Dialogs::information(QStringLiteral("Paciente chamado com sucesso!"));
    } catch (const net::NetError& e) {
        ui::Dialogs::information(QStringLiteral("Erro: ") + e.message());
    }
}

// Calls through the waiting-room panel and blocks the pressed button for a while, so that the same
// call is not sent twice in a row.
void TPrincipal::chamaPainelConsultorio(const ChamadaEscolhida& c, QPushButton* botao)
{
    if (c.codigocps < 1) {
        ui::Dialogs::information(QStringLiteral("Selecione o paciente para continuar."));
        return;
    }
    const QString sala = ConsultorioDaEstacao();
    // This channel passes the office along to be recorded. The button is still enabled here, so
    // leaving early does not lock it.
    if (!registraChamada(c, &sala))
        return;
    botao->setEnabled(false);
    // The timer is started before sending, so the button comes back even when the panel does not
    // take the call.
    FimChamada->start();
    // The panel shows the nickname when the registry has one, otherwise the name from the list.
    const QString nome = !c.apelido.isEmpty() ? c.apelido : c.nomeLista;
    const EnderecoPainelChamada painel = EnderecoPainelConsultorio();
    if (!devices::ProtocoloPainelChamada::envia(painel.endereco, painel.porta,
                                                devices::ProtocoloPainelChamada::Consultorio(sala, nome)))
        ui::Dialogs::information(QStringLiteral("Painel de Chamada Ocupado. tentar\rNovamente em instantes"));
}
