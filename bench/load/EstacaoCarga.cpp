// The workstation's start-up, its login and the loop of operations with their outcomes.
#include "EstacaoCarga.h"
#include "SeguraTransacoes.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QRegularExpression>
#include <QThread>
#include <chrono>
#include <optional>

#include "billing/pricing/xRegrasInternacao.h"
#include "billing/pricing/xRegrasItensConta.h"
#include "billing/recibos/xControleRecibos.h"
#include "billing/recibos/xLigaRecibos.h"
#include "core/xParametros.h"
#include "core/xPrograma.h"
#include "core/xSGBD.h"
#include "data/xAcessos.h"
#include "data/agenda/xRegrasAgenda.h"
#include "data/atendimento/xRegrasAtendimento.h"
#include "data/cadastros/xRegrasCadastros.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/Database.h"
#include "platform/db/EngineError.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Application.h"
#include "registry/xServicosRegistro.h"
#include "data/configuracao/xEditorParametros.h"
#include "startup/forms/xSenha.h"

namespace {
namespace WS_UNIDADE {

// Engine errors a user meets when another workstation holds the row: the handler tells
// who holds it and the user tries again later.
bool conflito(const db::EngineError& e)
{
    for (long c : {db::gds::lock_conflict, db::gds::deadlock, db::gds::update_conflict})
        if (e.gdscode() == c || e.hasCode(c))
            return true;
    return false;
}

// The server went away (stopped, restarted, network), by the engine's codes; a cursor
// or handle left by the dead attachment counts when the database no longer answers.
bool semConexao(const db::EngineError& e)
{
    return e.connectionLost() || (e.afterLostConnection() && SGBD->BancoSemResposta());
}

// The transactions of the main database an operation left running on the server, besides
// the lists' read-only one, which holds nothing back: each keeps the server's oldest
// snapshot at its start until it ends. Each is named with the selects whose cursors keep it.
QJsonArray transacoesAbertas()
{
    QJsonArray r;
    if (!SGBD || !SGBD->Fatura || !SGBD->Fatura->connected())
        return r;
    for (db::Transaction* t : SGBD->Fatura->transactions()) {
        if (!t->active() || t->params().readOnly)
            continue;
        QString nome = t == SGBD->TransFatura ? QStringLiteral("gravação")
                                              : (t->objectName().isEmpty() ? QStringLiteral("outra") : t->objectName());
        for (const QString& c : t->openCursorTexts())
            nome += QStringLiteral(" | ") + c.simplified().left(140);
        r.append(nome);
    }
    return r;
}

// The server's number of the transaction that held the row a refused operation met: the
// engine's lock conflict names it, and so does the lock's box the user read.
qint64 donoDaTrava(const QString& texto)
{
    static const QRegularExpression numero(QStringLiteral("concurrent transaction number is (\\d+)|Transação: (\\d+)"));
    const QRegularExpressionMatch m = numero.match(texto);
    if (!m.hasMatch())
        return 0;
    return (m.captured(1).isEmpty() ? m.captured(2) : m.captured(1)).toLongLong();
}

}  // namespace WS_UNIDADE
}  // namespace

ui::Button TRespostasCarga::message(const ui::MessageRequest& request)
{
    mensagens << request.text;
    // Offered to try the lost server again, one user says yes (the handler attaches the
    // database again and the work goes on), another closes the program and starts it anew.
    // The one who says yes reads the box first: a few seconds, as long as a restart takes.
    // While the server is still down the attempt fails and the handler asks again, in the
    // words of the refused connection: the user who wants the work back keeps trying.
    if (request.text.contains(QStringLiteral("Tenta conectar novamente?")) ||
        request.text.contains(QStringLiteral("Deseja tentar reconectar?"))) {
        if (!reconecta)
            return ui::Button::No;
        QThread::msleep(3000);
        leituraMs += 3000;
        if (aoAceitar)
            aoAceitar();
        return ui::Button::Yes;
    }
    if (reconecta && request.text.contains(QStringLiteral("Deseja Encerrar o sistema?")))
        return ui::Button::No;
    return request.defaultButton != ui::Button::None ? request.defaultButton
                                                     : ui::Dialogs::escapeButtonOf(request.buttons);
}

std::optional<QString> TRespostasCarga::input(const ui::InputRequest&)
{
    if (respostasEntrada.isEmpty())
        return std::nullopt;
    return respostasEntrada.takeFirst();
}

TEstacaoCarga::TEstacaoCarga(OpcoesCarga opcoes) : o_(std::move(opcoes)), sorte_(opcoes.semente)
{
    sorte_.seed(o_.semente);
    diario_ = std::make_unique<TDiarioCarga>(o_.diarios + QStringLiteral("/diario-") + o_.estacao + QStringLiteral(".jsonl"),
                                             o_.estacao);
    respostas_.reconecta = o_.reconecta;
    respostas_.aoAceitar = [this] { diario_->evento(QStringLiteral("reconexao_aceita"), {}); };
    anterior_ = ui::Dialogs::setPresenter(&respostas_);
}

TEstacaoCarga::~TEstacaoCarga()
{
    delete editor_;
    recibos_.reset();
    DestroiDados();
    delete SGBD;
    SGBD = nullptr;
    ui::Dialogs::setPresenter(anterior_);
}

bool TEstacaoCarga::inicia()
{
    // The entry's order: the connections, the main data module and the rules it attaches.
    NomeSistema = QStringLiteral("Vorstal");
    IPMaquina = IPLocal = QStringLiteral("127.0.0.") + QString::number(1 + o_.posto % 250);
    VersaoSistema = VersaoPrograma = QStringLiteral("Redoda-carga");
    try {
        SGBD = new TSGBD({.pastaPrograma = o_.pasta, .instalaControleDeErro = false});
        if (SGBD->FalhaBancoPrincipal()) {
            diario_->evento(QStringLiteral("encerrado"), respostas_.mensagens.join(QLatin1Char('\n')));
            return false;
        }
        TDados::Conexoes c;
        c.Fatura = SGBD->Fatura;
        c.TransFatura = SGBD->TransFatura;
        c.Almoxa = SGBD->Almoxa;
        c.TransAlmoxa = SGBD->TransAlmoxa;
        c.Financeiro = SGBD->Financeiro;
        c.TransFinanceiro = SGBD->TransFinanceiro;
        CriaDados(c, o_.pasta);
        LigaRegrasItensConta(*Dados);
        LigaRegrasInternacao(*Dados);
        LigaRegrasAtendimento(*Dados);
        LigaRegrasCadastros(*Dados);
        LigaRegrasAgenda(*Dados);
        LigaServicosRegistro();
        LigaRecibos();

        // The login dialog as the user fills it: the code, the password, "Logar".
        TSenha senha;
        senha.FormShow();
        senha.w_Codigo->setText(QString::number(cargabase::kUsuarioBase + o_.posto));
        senha.ChecaCodigo();
        senha.Password->setText(o_.senha);
        senha.PanelLogarClick();
        if (senha.result() != QDialog::Accepted || Dados->UsuarioLogado() != cargabase::kUsuarioBase + o_.posto) {
            diario_->evento(QStringLiteral("encerrado"),
                            QStringLiteral("login recusado: ") + respostas_.mensagens.join(QLatin1Char('\n')));
            return false;
        }
        // What the main window does once the user is in.
        VetorConfig = QStringList{QStringLiteral("NUMEROTOTALVETOR")};
        VetorConfigVal = QStringList{QStringLiteral("1")};
        CarregaParametrosEmMemoria();
        CarregaAcessosDoUsuario(Dados->UsuarioLogado());
        Dados->Convenio->open();
        Dados->Empresas->open();
        SGBD->TransFatura->commitRetaining();
    } catch (const db::EngineError& e) {
        diario_->evento(QStringLiteral("encerrado"), e.text());
        return false;
    } catch (const std::exception& e) {
        diario_->evento(QStringLiteral("encerrado"), QString::fromUtf8(e.what()));
        return false;
    }
    respostas_.mensagens.clear();
    diario_->evento(QStringLiteral("entrada"), QString::number(Dados->UsuarioLogado()));
    // The checker names a transaction that holds the server back by its process.
    diario_->evento(QStringLiteral("processo"), QString::number(QCoreApplication::applicationPid()));
    defineOperacoes();
    return true;
}

void TEstacaoCarga::defineOperacoes()
{
    const auto op = [this](const char* nome, int peso, Resultado (TEstacaoCarga::*m)(QVariantMap&)) {
        operacoes_.append({QString::fromLatin1(nome), peso, [this, m](QVariantMap& i) { return (this->*m)(i); }});
        pesoTotal_ += peso;
    };
    op("paciente_novo", 12, &TEstacaoCarga::pacienteNovo);
    op("paciente_altera", 12, &TEstacaoCarga::pacienteAltera);
    op("consulta_paciente", 10, &TEstacaoCarga::pacienteConsulta);
    op("internacao", 12, &TEstacaoCarga::internacao);
    op("alta", 8, &TEstacaoCarga::alta);
    op("colocacao", 6, &TEstacaoCarga::colocacao);
    op("marcacao", 20, &TEstacaoCarga::marcacao);
    op("item_conta", 20, &TEstacaoCarga::itemConta);
    op("envia_conta", 2, &TEstacaoCarga::enviaConta);
    op("guia_sadt", 8, &TEstacaoCarga::guiaSadt);
    op("total_conta", 4, &TEstacaoCarga::totalConta);
    op("kit_conta", 4, &TEstacaoCarga::kitConta);
    op("abre_periodo", 3, &TEstacaoCarga::abrePeriodo);
    op("exporta_financeiro", 4, &TEstacaoCarga::recebeParticular);
    op("parametro", 6, &TEstacaoCarga::parametro);
}

int TEstacaoCarga::sorteia(int de, int ate)
{
    return ate <= de ? de : std::uniform_int_distribution<int>(de, ate)(sorte_);
}

int TEstacaoCarga::executa()
{
    // The run starts when every workstation is in.
    while (o_.fimEm <= 0) {
        QFile fim(o_.arquivoFim);
        if (fim.open(QIODevice::ReadOnly))
            o_.fimEm = fim.readAll().trimmed().toLongLong();
        if (o_.fimEm <= 0)
            QThread::msleep(100);
    }
    // The end moves later by the time the server was down: the work goes on against the
    // server that came back.
    const auto noPrazo = [this] {
        if (QDateTime::currentMSecsSinceEpoch() < o_.fimEm)
            return true;
        QFile fim(o_.arquivoFim);
        if (fim.open(QIODevice::ReadOnly))
            o_.fimEm = std::max(o_.fimEm, fim.readAll().trimmed().toLongLong());
        return QDateTime::currentMSecsSinceEpoch() < o_.fimEm;
    };
    while (noPrazo()) {
        int r = sorteia(1, pesoTotal_);
        for (const Operacao& op : operacoes_) {
            if ((r -= op.peso) <= 0) {
                // A discharge or a move needs an inpatient of this workstation: until
                // there is one, the user admits one.
                if ((op.nome == QLatin1String("alta") || op.nome == QLatin1String("colocacao") ||
                     op.nome == QLatin1String("abre_periodo")) &&
                    internados_.isEmpty())
                    roda(operacoes_.at(3));
                else
                    roda(op);
                break;
            }
        }
        // Without the server every command fails: the user closes the program and starts
        // it again once the server is back.
        if (ui::Application::terminated() || semServidor_) {
            diario_->evento(QStringLiteral("encerrado"), QStringLiteral("o tratamento de erros encerrou o programa"));
            return 3;
        }
        QCoreApplication::processEvents();
        QThread::msleep(static_cast<unsigned long>(sorteia(o_.pausaMin, o_.pausaMax)));
    }
    diario_->evento(QStringLiteral("saida"), {});
    return 0;
}

void TEstacaoCarga::commit()
{
    // It follows a post whose handlers commonly committed the row already: a connection
    // lost here leaves the save as uncertain as one lost in their commit.
    try {
        SGBD->TransFatura->commitRetaining();
    } catch (db::EngineError& e) {
        if (e.connectionLost() || e.afterLostConnection())
            e.setSaveInFlight(true);
        throw;
    }
}

QString TEstacaoCarga::mensagemRecusa() const
{
    return respostas_.mensagens.join(QStringLiteral("\n"));
}

void TEstacaoCarga::recusaSemExcecao()
{
    throw db::Abort();
}

void TEstacaoCarga::gravaConferindo(const std::function<bool(ui::SaveResult&)>& grava)
{
    bool perdeu = false;
    bool disco = false;
    long codigo = 0;
    const auto anterior = ui::Application::setExceptionHandler([&](std::exception_ptr e) {
        try {
            std::rethrow_exception(e);
        } catch (const db::EngineError& erro) {
            perdeu = true;
            disco = erro.writeFailure();
            codigo = erro.gdscode();
            respostas_.mensagens.clear();
            SGBD->TrataErroBanco(erro);
        }
    });
    ui::SaveResult r;
    bool gravou = false;
    try {
        gravou = grava(r);
    } catch (...) {
        ui::Application::setExceptionHandler(anterior);
        throw;
    }
    ui::Application::setExceptionHandler(anterior);
    if (!perdeu) {
        if (!gravou)
            recusaSemExcecao();
        return;
    }
    if (disco) {
        // The disk refused a write after the row went out: the user gives up what the
        // form still holds, the database still answering.
        try {
            SGBD->TransFatura->rollbackRetaining();
        } catch (const db::EngineError&) {
        }
    } else if (o_.reconecta && !ui::Application::terminated() && SGBD->Fatura && SGBD->Fatura->alive())
        diario_->evento(QStringLiteral("reconectado"), {});
    else
        semServidor_ = true;
    if (gravou && r.stored())
        return;
    throw PerdaTratada{r.outcome == ui::SaveOutcome::Undetermined && r.sent, codigo, disco};
}

void TEstacaoCarga::desfazEdicoes()
{
    // The user cancels what the refused form still holds.
    for (db::DataSet* ds : {Dados->Paciente, Dados->CPS1, Dados->CPS2, Dados->CPS3, Dados->Inter2, Dados->Marcacao}) {
        try {
            if (ds)
                ds->cancel();
        } catch (...) {
        }
    }
    if (editor_) {
        try {
            editor_->Config->cancel();
        } catch (...) {
        }
    }
    if (recibos_) {
        try {
            recibos_->Recibo->cancel();
        } catch (...) {
        }
    }
}

void TEstacaoCarga::anuncia(const QVariantMap& intencao)
{
    if (anunciada_)
        return;
    diario_->inicio(seq_, opAtual_, intencao);
    anunciada_ = true;
}

void TEstacaoCarga::roda(const Operacao& op)
{
    namespace d = WS_UNIDADE;
    ++seq_;
    opAtual_ = op.nome;
    anunciada_ = false;
    respostas_.mensagens.clear();
    respostas_.respostasEntrada.clear();
    respostas_.leituraMs = 0;
    etapas_.clear();
    QVariantMap intencao;
    Resultado r;
    QString fase = QStringLiteral("feito");
    QString mensagem;
    QString classe;
    long codigo = 0;
    qint64 dono = 0;
    QElapsedTimer relogio;
    relogio.start();
    std::optional<TSeguraTransacoes> segura(std::in_place, SGBD ? SGBD->Fatura : nullptr);
    try {
        r = op.corpo(intencao);
    } catch (const db::Abort&) {
        fase = QStringLiteral("recusa");
        classe = QStringLiteral("regra");
        mensagem = mensagemRecusa();
    } catch (const PerdaTratada& p) {
        classe = p.disco ? QStringLiteral("disco") : QStringLiteral("conexao");
        codigo = p.codigo;
        // Only a row sent whose commit got no answer, with the server not reached again,
        // may be stored; otherwise the save looked for its row and said what it found.
        fase = p.incerta ? QStringLiteral("incerto") : QStringLiteral("recusa");
        mensagem = mensagemRecusa();
    } catch (const db::EngineError& e) {
        codigo = e.gdscode();
        dono = d::donoDaTrava(e.text());
        // Read before the handler attaches the database again at the user's "Sim".
        const bool semConexao = d::semConexao(e);
        respostas_.mensagens.clear();
        SGBD->TrataErroBanco(e);
        mensagem = mensagemRecusa();
        if (mensagem.isEmpty())
            mensagem = e.text();
        if (semConexao) {
            // Only a commit of written rows that got no answer may have been stored: the
            // server rolls back what an attachment it lost had not committed.
            fase = e.saveInFlight() ? QStringLiteral("incerto") : QStringLiteral("recusa");
            classe = QStringLiteral("conexao");
            // Attached again at the user's word, the work goes on; without the server
            // the user closes the program and starts it again once the server is back.
            if (o_.reconecta && !ui::Application::terminated() && SGBD->Fatura && SGBD->Fatura->alive())
                diario_->evento(QStringLiteral("reconectado"), {});
            else
                semServidor_ = true;
        } else if (e.writeFailure()) {
            // The server's disk refused the write: the user gives up what the form holds,
            // so that no later commit stores it half-done. Refused after the post, when
            // the handlers had committed, the save may be stored.
            fase = e.saveInFlight() ? QStringLiteral("incerto") : QStringLiteral("recusa");
            classe = QStringLiteral("disco");
            try {
                SGBD->TransFatura->rollbackRetaining();
            } catch (const db::EngineError&) {
            }
        } else if (d::conflito(e)) {
            // Met after the handlers committed the row, the conflict leaves it stored.
            fase = e.saveInFlight() ? QStringLiteral("incerto") : QStringLiteral("recusa");
            classe = QStringLiteral("trava");
        } else {
            fase = QStringLiteral("erro");
            classe = QStringLiteral("erro");
            // The engine's own words too: the box alone does not say which row or index.
            mensagem += QStringLiteral("\n[") + QString::number(e.gdscode()) + QStringLiteral("] ") + e.text();
        }
    } catch (const std::exception& e) {
        fase = QStringLiteral("erro");
        classe = QStringLiteral("erro");
        mensagem = QString::fromUtf8(e.what());
    } catch (...) {
        fase = QStringLiteral("erro");
        classe = QStringLiteral("erro");
        mensagem = QStringLiteral("Erro inesperado");
    }
    // The user's reading of a box is not the program's time.
    const double ms = static_cast<double>(relogio.nsecsElapsed()) / 1e6 - respostas_.leituraMs;
    anuncia(intencao);
    if (fase != QLatin1String("feito")) {
        desfazEdicoes();
        r = {};
    }
    QJsonObject mais;
    // The longest the operation held a writing transaction of the main database.
    if (segura->quantas() > 0)
        mais.insert(QStringLiteral("segura"), segura->maisLongaMs());
    segura.reset();
    if (!etapas_.isEmpty())
        mais.insert(QStringLiteral("etapas"), QJsonObject::fromVariantMap(etapas_));
    if (const QJsonArray abertas = d::transacoesAbertas(); !abertas.isEmpty())
        mais.insert(QStringLiteral("abertas"), abertas);
    if (fase != QLatin1String("feito") && !dono)
        dono = d::donoDaTrava(mensagem);
    if (dono)
        mais.insert(QStringLiteral("dono"), double(dono));
    diario_->fim(seq_, op.nome, fase, ms, r.chaves, r.valores, mensagem, classe, codigo, mais);
}
