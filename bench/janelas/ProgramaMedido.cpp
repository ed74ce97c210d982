#include "janelas/ProgramaMedido.h"

#include <cxxabi.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QLineEdit>
#include <QTemporaryDir>
#include <cstdlib>
#include <memory>
#include <typeinfo>
#include <vector>

#include "app/xEtapasPrograma.h"
#include "app/xLigaPrograma.h"
#include "core/xAcessosInstalacao.h"
#include "core/xImplantacao.h"
#include "core/xSGBD.h"
#include "core/xSenhaHash.h"
#include "data/xDados.h"
#include "medida/BancoMedida.h"
#include "platform/db/Transaction.h"
#include "platform/ui/ControlBehaviour.h"
#include "platform/ui/CoveredWindowAccessibility.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Modal.h"
#include "startup/forms/xAlteraSenha.h"
#include "startup/forms/xSenha.h"
#include "workstation/xPrincipal.h"

namespace medida {
namespace {

QStringList caixas;
QStringList formularios;
QHash<QString, std::function<void(QDialog&)>> acoes;

// Who logs in, and with what: the physician's new account, or the administrator.
struct Login {
    int codigo = 1;
    QString senha = QStringLiteral("abc");
    QString novaSenha;
};
Login login;

QString nomeDaClasse(const QDialog& form)
{
    int estado = 0;
    char* nome = abi::__cxa_demangle(typeid(form).name(), nullptr, nullptr, &estado);
    const QString texto = QString::fromLatin1(estado == 0 ? nome : typeid(form).name());
    std::free(nome);
    return texto;
}

class CaixasRegistradas : public ui::DialogPresenter {
public:
    ui::Button message(const ui::MessageRequest& pedido) override
    {
        caixas << QString::number(int(pedido.kind)) + QStringLiteral(": ") + pedido.text;
        return pedido.defaultButton;
    }
    std::optional<QString> input(const ui::InputRequest& pedido) override
    {
        caixas << QStringLiteral("entrada: ") + pedido.prompt;
        return std::nullopt;
    }
};

// The login answered as the measured user, and a new account's forced password change
// as its user makes it; every other form painted and closed.
class FormulariosRegistrados : public ui::ModalRunner {
public:
    int exec(QDialog& form) override
    {
        if (auto* senha = dynamic_cast<TSenha*>(&form)) {
            form.show();
            senha->w_Codigo->setText(QString::number(login.codigo));
            senha->ChecaCodigo();
            senha->Password->setText(login.senha);
            senha->PanelLogarClick();
            if (form.isVisible())
                form.done(QDialog::Rejected);
            return form.result();
        }
        if (auto* troca = dynamic_cast<TAlteraSenha*>(&form); troca && !login.novaSenha.isEmpty()) {
            form.show();
            troca->Edit1->setText(login.senha);
            troca->Edit2->setText(login.novaSenha);
            troca->Edit3->setText(login.novaSenha);
            troca->AlterarClick();
            if (form.isVisible())
                form.done(QDialog::Rejected);
            login.senha = std::exchange(login.novaSenha, QString());
            return form.result();
        }
        const QString nome = nomeDaClasse(form);
        formularios << nome;
        form.setResult(QDialog::Rejected);
        form.show();
        Pinta();
        if (const auto acao = acoes.value(nome))
            acao(form);
        if (form.isVisible())
            form.done(QDialog::Rejected);
        return form.result();
    }
};

// The professional whose account logs in: the second of the benchmark's professionals.
constexpr int kProfissionalDoUsuario = 6;

// config.ini's key and the schema folder of each database of an installation.
const struct {
    const char* chave;
    const char* esquema;
} kBancos[] = {{"almoxa", "stock"},       {"imagens", "images"}, {"financeiro", "finance"}, {"contabil", "accounting"},
               {"patrim", "assets"},      {"cep", "cep"},        {"pacsdb", "pacs"}};

struct Programa {
    std::unique_ptr<BancoMedida> principal;
    std::vector<std::unique_ptr<BancoMedida>> outros;
    CaixasRegistradas presenter;
    FormulariosRegistrados runner;
};
Programa* programa = nullptr;

}  // namespace

void Pinta()
{
    QApplication::sendPostedEvents();
    QApplication::processEvents();
}

namespace {

// The installation's set-up as its README gives it, from the example file: the wards,
// plans, fee tables, professionals and slots a hospital loads before its first day. A line
// the benchmark's own rows already hold is kept as it is.
void ImplantaExemplo(db::Database& principal, db::Database* estoque, db::Database* ceps)
{
    QFile arquivo(QStringLiteral(WS_SCHEMA_DIR "/../scripts/implantacao-exemplo.txt"));
    if (!arquivo.open(QIODevice::ReadOnly))
        qFatal("sem o arquivo de implantação de exemplo");
    const LeituraImplantacao leitura = LeArquivoImplantacao(QString::fromUtf8(arquivo.readAll()));
    for (const LinhaImplantacao& linha : leitura.linhas)
        ImplantaLinha(principal, estoque, linha, QDate::currentDate(), ceps);
}

// A physician's account as the professional registry makes it ("Gerar Cadastro de Usuário
// do Sistema": linked to a professional of council CRM, a first password to change at the
// first login), then every program the workstation asks about granted with every right,
// as the IT person grants them with ws-acessos: its list of programs, each granted "todos".
// The account's code is the one its users' generator gave.
int CriaUsuarioComTodosOsProgramas(db::Database& principal, int profissional, const QString& senha)
{
    db::Transaction& t = principal.defaultTransaction();
    db::exec(principal, QStringLiteral("UPDATE MEDICOS SET TIPOCONSELHO = 'CRM' WHERE A_MEDICOS = :M"),
             {{QStringLiteral("M"), profissional}}, &t);
    const QString nome = db::scalar(principal, QStringLiteral("SELECT A_NOME FROM MEDICOS WHERE A_MEDICOS = :M"),
                                    {{QStringLiteral("M"), profissional}}, &t)
                             .toString();
    db::Statement conta(principal, &t);
    conta.setSql(QStringLiteral(
        "INSERT INTO USUARIOS (A_NOME, FUNCAO, MEDICO, ATIVO, SOLICITASENHA, SENHA, HORAINICIO, HORAFIM, "
        "DATAADMISSAO) VALUES (:NOME, 'MEDICO', :M, 'S', 'S', :SENHA, TIMESTAMP '1899-12-30 00:00', "
        "TIMESTAMP '1899-12-30 23:59', CURRENT_DATE) RETURNING CODIGO"));
    conta.param(QStringLiteral("NOME")).setValue(nome);
    conta.param(QStringLiteral("SENHA")).setValue(senha::GeraHash(senha));
    conta.param(QStringLiteral("M")).setValue(profissional);
    conta.execute();
    const int codigo = conta.value(0).toInt();
    t.commit();
    const DireitosConcedidos todos{true, true, true, true};
    for (const ProgramaDosAcessos& p : ProgramasComLegendas(principal))
        ConcedeAcessoPeloNome(principal, codigo, p.programa, todos);
    return codigo;
}

}  // namespace

void IniciaProgramaMedido(const std::function<void(db::Database&)>& preenche)
{
    if (programa)
        return;
    programa = new Programa;
    QString config;
    db::Database* estoque = nullptr;
    db::Database* ceps = nullptr;
    for (const auto& b : kBancos) {
        auto banco = std::make_unique<BancoMedida>(QString::fromLatin1(b.esquema) + QStringLiteral(".fdb"),
                                                   [](db::Database&) {}, QString::fromLatin1(b.esquema));
        config += QString::fromLatin1(b.chave) + u'=' + banco->banco.databaseName() + u'\n';
        if (qstrcmp(b.esquema, "stock") == 0)
            estoque = &banco->banco;
        if (qstrcmp(b.esquema, "cep") == 0)
            ceps = &banco->banco;
        programa->outros.push_back(std::move(banco));
    }
    // The windows are opened by a physician given every program, as the hospital's staff
    // work; WS_JANELAS_ADMINISTRADOR=1 opens them as the administrator, who is asked for no
    // right.
    const bool administrador = qEnvironmentVariableIntValue("WS_JANELAS_ADMINISTRADOR") == 1;
    programa->principal = std::make_unique<BancoMedida>(QStringLiteral("main.fdb"), [&](db::Database& d) {
        preenche(d);
        d.defaultTransaction().commitRetaining();
        ImplantaExemplo(d, estoque, ceps);
        d.defaultTransaction().commit();
        if (!administrador) {
            login.senha = QStringLiteral("inicial");
            login.novaSenha = QStringLiteral("trocada");
            login.codigo = CriaUsuarioComTodosOsProgramas(d, kProfissionalDoUsuario, login.senha);
        }
    });
    // Filled without waiting for the disk, then written through for good, as ws-createdb
    // leaves an installation's files: every commit of the program waits for the disk.
    for (auto& banco : programa->outros) {
        banco->banco.defaultTransaction().commit();
        banco->banco.turnOnForcedWrites();
    }
    programa->principal->banco.turnOnForcedWrites();
    config = QStringLiteral("[sgbd]\nfatura=") + programa->principal->banco.databaseName() + u'\n' + config;
    // Through a server, as a workstation of a server installation is set up.
    if (!BancoMedida::servidor().isEmpty()) {
        config += QStringLiteral("usuario=") + qEnvironmentVariable("WS_TEST_FB_USER") + u'\n';
        config += QStringLiteral("senha=") + qEnvironmentVariable("WS_TEST_FB_PASSWORD") + u'\n';
        if (!qEnvironmentVariableIsEmpty("WS_TEST_FB_RELATORIO_PASSWORD"))
            config += QStringLiteral("senharelatorio=") + qEnvironmentVariable("WS_TEST_FB_RELATORIO_PASSWORD") + u'\n';
    }
    const QString pasta = programa->principal->pasta.path();
    QFile ini(QDir(pasta).filePath(QStringLiteral("config.ini")));
    ini.open(QIODevice::WriteOnly);
    ini.write(config.toUtf8());
    ini.close();
    ui::Dialogs::setPresenter(&programa->presenter);
    ui::Modal::setRunner(&programa->runner);
    // What the program's application object does for every control and window.
    ui::installControlBehaviour(*qApp);
    ui::installCoveredWindowAccessibility();

    EtapasInicio etapas = EtapasDoPrograma(pasta);
    etapas.SGBD = [pasta] {
        TSGBD::Opcoes opcoes;
        opcoes.pastaPrograma = pasta;
        opcoes.instalaControleDeErro = false;
        SGBD = new TSGBD(opcoes);
        return !SGBD->FalhaBancoPrincipal();
    };
    etapas.Executa = [] {
        Principal->setGeometry(0, 0, 1366, 768);
        Principal->showMaximized();
        Pinta();
        return 0;
    };
    IniciaPrograma(etapas);
    // The main window asks for the login once it has painted. Off screen that paint is
    // queued at once; on a display it waits for the server to expose the window, so the
    // queue is worked until the user is in (or a while has passed): every window is then
    // opened by a logged user, whatever the platform.
    QElapsedTimer espera;
    espera.start();
    while (Dados && Dados->UsuarioLogado() <= 0 && espera.elapsed() < 30000)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
    if (!Dados || Dados->UsuarioLogado() <= 0)
        qFatal("o login do programa medido não aconteceu");
}

void EncerraProgramaMedido()
{
    if (!programa)
        return;
    DestroiPrograma();
    ui::Dialogs::setPresenter(nullptr);
    ui::Modal::setRunner(nullptr);
    delete std::exchange(programa, nullptr);
}

QStringList CaixasMostradas()
{
    return std::exchange(caixas, {});
}

QStringList FormulariosMostrados()
{
    return std::exchange(formularios, {});
}

void AoMostrarFormulario(const QString& nome, std::function<void(QDialog&)> acao)
{
    acoes.insert(nome, std::move(acao));
}

}  // namespace medida
