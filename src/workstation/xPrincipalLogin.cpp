// The login on the main window's first paint and the start of work: the run is bound to
// the user and the user's professional, the login is recorded, reminders are shown.
#include <QDate>
#include <QDialog>
#include <QFrame>
#include <QTabWidget>

#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Modal.h"
#include "data/xAcessos.h"
#include "startup/forms/xAlteraSenha.h"
#include "startup/forms/xAtualizarDados.h"
#include "startup/forms/xListaUsuarios.h"
#include "startup/forms/xSenha.h"
#include "core/xParametros.h"
#include "core/xPrograma.h"
#include "core/xRegistroFalhas.h"
#include "workstation/xPrincipal.h"

namespace {

// The connection is looked up through Dados at each call and dereferenced at once, so Dados must
// exist and its Fatura connection be set. FormPaint returns early without Dados, which covers the
// methods it starts.
db::Database& banco()
{
    return *Dados->conexoes().Fatura;
}

db::Transaction* transacao()
{
    return Dados->conexoes().TransFatura;
}

// "S" or empty allows a kind of care; anything else denies it.
bool permite(const QVariant& valor)
{
    // A NULL column converts to an empty string and so allows the care. Trimming lets a padded "S
    // " pass, while a lowercase "s" is denied.
    const QString v = valor.toString().trimmed();
    return v.isEmpty() || v == QLatin1String("S");
}

}  // namespace

// Runs the whole login once. EntraUsuario must leave Dados->Vendedor on the user's row, because
// the steps after it read their fields from there; when it returns false, nothing is recorded and
// Timer1 is not started here.
void TPrincipal::FormPaint()
{
    if (!Login)
        return;
    // Cleared before any window or dialog is shown: these can bring another paint event while this
    // one is still running, and that paint would start a second login.
    Login = false;
    if (!Dados)
        return;

    db::DataSet& v = *Dados->Vendedor;
    showNormal();
    showMaximized();
    if (!EntraUsuario())
        return;

    // The code and expiry are copied out now because the dataset is reopened further down. A NULL
    // expiry becomes an invalid QDateTime, which AvisaExpiracaoSenha takes as "no date set".
    const int usuario = v.field("CODIGO").asInteger();
    const QDateTime expira = v.field("EXPIRA").isNull() ? QDateTime() : v.field("EXPIRA").asDateTime();

    const QString empresaFixa = BuscaParametroUsuario(QStringLiteral("EmpresaFixa")).trimmed();
    if (!empresaFixa.isEmpty())
        Dados->MudaEmpresa(empresaFixa.toInt());
    // First pass, from the row of the login list: it settles the shortcut panel and top height but
    // leaves w_URL alone. The second pass, after the row is read again, also sets w_URL.
    AjustaBarraDoUsuario(false);
    UsuarioEmUso = QString::number(usuario);
    AvisaExpiracaoSenha(expira);
    GravaEntradaUsuario(usuario);
    GuardaLoginUser(UsuarioEmUso);

    // The logged user alone, every column but the password.
    AbreListaUsuarios(v, QStringLiteral("WHERE CODIGO = :CODIGO"), QString(), {{"CODIGO", usuario}});
    AjustaBarraDoUsuario(true);
    w_Usuario->setText(UsuarioEmUso);
    w_UsuarioNome->setText(v.field("A_NOME").asString().trimmed());

    xClassificacaoRisco = ValorParametro(QStringLiteral("ListaClassificacaoRisco"));
    MedicoCRisco = ValorParametro(QStringLiteral("MedicoClassificacaoRisco"));
    // From here on a cancelled login dialog no longer ends the program: EntraUsuario terminates on
    // cancel only while Loginx is set.
    Loginx = false;

    CarregaAcessosDoUsuario(usuario);
    // Needs the single-row reopening above: the reminders read INFORME2, DEPTO and OBSERVACAO from
    // the current row of Vendedor, and the message is cleared on that same row.
    LembretesDoInicio();
    AtualizaEstruturaBanco();
    IniciaListas();
    Timer1->start();
}

// Returns true with Vendedor on the logged user's row and the professional bound; false when the
// dialog is cancelled, the application is ending or the user has no professional.
bool TPrincipal::EntraUsuario()
{
    db::DataSet& v = *Dados->Vendedor;
    // A forced password change that is cancelled goes back to the login: nobody works on
    // an account whose password must change.
    for (;;) {
        // A second pass after a cancelled password change finds the dataset still open unless
        // something closed it, and then keeps the list. Users with a NULL ATIVO are listed too,
        // which the plain <> test would drop.
        if (!v.active())
            AbreListaUsuarios(v, QStringLiteral("WHERE (ATIVO <> 'N' OR ATIVO IS NULL)"),
                              QStringLiteral("ORDER BY A_NOME"));
        {
            // The inner block destroys the password dialog before the main window is touched
            // again.
            TSenha senha(this);
            if (ui::Modal::exec(senha) != QDialog::Accepted) {
                if (Loginx)
                    ui::Application::terminate();
                return false;
            }
        }
        if (ui::Application::terminated())
            return false;

        PanelEscolhePaciente->setAutoFillBackground(true);
        {
            QPalette p = PanelEscolhePaciente->palette();
            p.setColor(QPalette::Window, QColor(0xD6, 0xE6, 0xF8));
            PanelEscolhePaciente->setPalette(p);
        }
        // Done inside the loop, so when another user logs in after a cancelled password change,
        // the professional and specialties of the first one are replaced.
        if (!VinculaProfissional())
            return false;

        if (v.field("SOLICITASENHA").asString().trimmed() == QLatin1String("S")) {
            // Noted before the change, since the re-read may leave the dataset on a different row;
            // locate is needed only when the code has moved.
            const int logado = v.field("CODIGO").asInteger();
            if (!TrocaSenhaObrigatoria())
                continue;
            // The change re-reads the user list: the run stays on the user who logged in.
            if (v.field("CODIGO").asInteger() != logado)
                v.locate(QStringLiteral("CODIGO"), logado);
        }
        return true;
    }
}

bool TPrincipal::VinculaProfissional()
{
    // The run belongs to the user's professional.
    db::DataSet& v = *Dados->Vendedor;
    // NULL, blank and "0" all count as no professional. In that case the user is told and the
    // program ends, so the work never starts with an unbound run.
    const QString medico = v.field("MEDICO").isNull() ? QString() : v.field("MEDICO").asString().trimmed();
    if (medico.isEmpty() || medico == QLatin1String("0")) {
        ui::Dialogs::information(
            QStringLiteral("Para utilizar este modulo o usuário dever ter vinculação com Profissional"));
        ui::Application::terminate();
        return false;
    }
    Dados->medicoatualsistema = medico;
    db::Statement q(banco(), transacao());
    q.setSql(QStringLiteral("SELECT ESPECIALIDADE FROM DEFPROF1 WHERE A_MEDICOS = :A_MEDICOS"));
    q.param("A_MEDICOS").setValue(medico.toInt());
    q.execute();
    QStringList codigos;
    // Rows with 12 and 7 give "12,7"; a professional without rows gives an empty string.
    while (q.next())
        codigos << q.value(0).toString().trimmed();
    // The specialty codes of the emergency list's condition, comma-separated; the list
    // binds one parameter per code.
    Dados->especialidademedico = codigos.join(QLatin1Char(','));
    return true;
}

void TPrincipal::AjustaBarraDoUsuario(bool comStatus)
{
    // Only "N" hides the bar; an empty or NULL value keeps it. The top panel shrinks from 78 to 40
    // pixels along with it.
    const bool esconde = Dados->Vendedor->field("BARRAPROG").asString().trimmed() == QLatin1String("N");
    PanelAtalho->setVisible(!esconde);
    PanelTopo->setFixedHeight(esconde ? 40 : 78);
    if (comStatus)
        w_URL->setVisible(!esconde);
}

// Compares dates without the time. On 1 March the limit is 16 March: an expiry on the 16th or
// later is silent, one on the 15th or earlier warns, including a date already past.
void TPrincipal::AvisaExpiracaoSenha(const QDateTime& expira)
{
    // Only a set date expires: an account without one is never warned.
    if (!expira.isValid() || QDate::currentDate().addDays(15) <= expira.date())
        return;
    ui::Dialogs::information(QStringLiteral("Senha vai Expirar me menos de 15 dias"));
    // An installed hook replaces the built-in form. Otherwise the form is created once as a child
    // of this window, which owns it, and later calls find it again.
    if (MostraAtualizarDados()) {
        MostraAtualizarDados()(this);
        return;
    }
    auto* atualiza = findChild<TAtualizarDados*>();
    if (!atualiza)
        atualiza = new TAtualizarDados(this);
    ui::Modal::exec(*atualiza);
}

void TPrincipal::GravaEntradaUsuario(int usuario)
{
    try {
        const QDateTime agora = QDateTime::currentDateTime();
        // With no known IP the statement leaves the IP column as it was, while IPLOCAL is still
        // overwritten with the empty value. Both forms clear the exit columns, so the row reads as
        // a user who is in.
        const QString sql = IPMaquina.isEmpty()
                                ? QStringLiteral("UPDATE USUARIOS SET IPLOCAL = :IPLOCAL, DATAENTRADA = :DATAENTRADA,\n"
                                                 "HORAENTRADA = :HORAENTRADA, DATASAIDA = NULL, HORASAIDA = NULL\n"
                                                 "WHERE CODIGO = :CODIGO")
                                : QStringLiteral("UPDATE USUARIOS SET IPLOCAL = :IPLOCAL, IP = :IP, DATAENTRADA = :DATAENTRADA,\n"
                                                 "HORAENTRADA = :HORAENTRADA, DATASAIDA = NULL, HORASAIDA = NULL\n"
                                                 "WHERE CODIGO = :CODIGO");
        // The date column gets midnight and the time column the full moment: a login on 5 March at
        // 14:30 stores 5 March 00:00 and 5 March 14:30.
        QVariantMap valores{{"IPLOCAL", IPMaquina},
                            {"DATAENTRADA", QDateTime(agora.date(), QTime(0, 0))},
                            {"HORAENTRADA", agora},
                            {"CODIGO", usuario}};
        // IP is bound only when the chosen statement names it, under the same test that chose the
        // statement.
        if (!IPMaquina.isEmpty())
            valores.insert("IP", IPMaquina);
        db::exec(banco(), sql, valores, transacao());
        transacao()->commitWork();
    } catch (...) {
        // The login goes on without the user row's stamp, which the log tells.
        RegistraFalha(QStringLiteral("Registro da entrada do usuário em USUARIOS"));
    }
}

// The leading :: calls the free function of the same name; without it this method would call
// itself without end.
void TPrincipal::CarregaAcessosDoUsuario(int usuario)
{
    ::CarregaAcessosDoUsuario(usuario);
    SuperServer = VerificaAcesso(QStringLiteral("Modificar Contas Fechadas"), 0, 0, 0, QStringLiteral("F"));
}

void TPrincipal::LembretesDoInicio()
{
    LembreteAniversariantes();
    LembreteFisioterapia();
    if (IniciaTarefaPerfil())
        IniciaTarefaPerfil()(this);
    BuscaMensagem();
    MensagemAoUsuario();
    // Relies on medicoatualsistema, which VinculaProfissional set during the login.
    RestringeAbasDoPerfil();
    LembreteProrrogacao();
    if (BuscaParametroUsuario(QStringLiteral("AvisoCCIH")).trimmed() == QLatin1String("S") && MostraAvisoCCIH())
        MostraAvisoCCIH()(this);
}

// False means the change was not accepted, and EntraUsuario then returns to the login dialog.
bool TPrincipal::TrocaSenhaObrigatoria()
{
    if (MostraAlteraSenha())
        return MostraAlteraSenha()(this);
    // One instance for the run. Modal: the exit question and the work wait for it.
    auto* altera = findChild<TAlteraSenha*>();
    if (!altera)
        altera = new TAlteraSenha(this);
    return ui::Modal::exec(*altera) == QDialog::Accepted;
}

void TPrincipal::GuardaLoginUser(const QString& usuario)
{
    try {
        const QDateTime agora = QDateTime::currentDateTime();
        // The key is drawn before the insert so that it is known here and can be kept for the run.
        const qint64 indice = db::nextGeneratorValue(banco(), QStringLiteral("GEN_LOGUSUARIO"), 1, transacao());
        // Entry and exit start out with the same moment, so a new row already has an exit value.
        db::exec(banco(),
                 QStringLiteral("INSERT INTO LOGUSUARIO (INDICE, USUARIO, SISTEMA, ENTRADA, SAIDA, IP, VERSAO)\n"
                                "VALUES (:INDICE, :USUARIO, :SISTEMA, :ENTRADA, :SAIDA, :IP, :VERSAO)"),
                 {{"INDICE", indice},
                  {"USUARIO", usuario.toInt()},
                  {"SISTEMA", NomeSistema},
                  {"ENTRADA", agora},
                  {"SAIDA", agora},
                  {"IP", IPMaquina},
                  {"VERSAO", VersaoSistema}},
                 transacao());
        transacao()->commitWork();
        // Set after the commit: if the insert fails, xxLogUsuario keeps its earlier value and does
        // not point to a row that was not stored.
        xxLogUsuario = double(indice);
    } catch (...) {
        // A login that cannot be recorded does not stop the work; the log tells it.
        RegistraFalha(QStringLiteral("Registro da entrada do usuário em LOGUSUARIO"));
    }
}

void TPrincipal::LembreteAniversariantes()
{
    if (Dados->Vendedor->field("INFORME2").asString().trimmed() != QLatin1String("S"))
        return;
    const QDate hoje = QDate::currentDate();
    db::Statement q(banco(), transacao());
    // Unlike the login list, a NULL ATIVO is left out here. The left join keeps users without a
    // department, whose department line is then blank.
    q.setSql(QStringLiteral("SELECT U.A_NOME, D.NOME FROM USUARIOS U\n"
                            "LEFT JOIN DEPTO D ON (D.DEPTO = U.DEPTO)\n"
                            "WHERE U.ATIVO IS NOT NULL AND U.ATIVO <> 'N'\n"
                            "AND EXTRACT(DAY FROM U.NASCIMENTO) = :DIA AND EXTRACT(MONTH FROM U.NASCIMENTO) = :MES"));
    q.param("DIA").setValue(hoje.day());
    q.param("MES").setValue(hoje.month());
    q.execute();
    QString texto;
    while (q.next())
        texto += q.value(0).toString() + QStringLiteral("\r") + QStringLiteral("Departamento: ") +
                 q.value(1).toString() + QStringLiteral("\r");
    if (!texto.isEmpty())
        ui::Dialogs::information(QStringLiteral("Lembrete! Aniversariantes na data de hoje!\rUsuários do Sistema:\r") +
                                 texto);
}

void TPrincipal::LembreteFisioterapia()
{
    // The reminder is for users of the configured department. The codes are compared as text, so
    // "07" and "7" do not match.
    const QString depto = ValorParametro(QStringLiteral("deptofisio")).trimmed();
    if (depto.isEmpty() || depto == QLatin1String("0") ||
        depto != Dados->Vendedor->field("DEPTO").asString().trimmed())
        return;
    db::Statement q(banco(), transacao());
    q.setSql(QStringLiteral("SELECT N.CODIGOCPS, P.A_NOME, N6.FISIOTERAPIA, N6.INTERVALO\n"
                            "FROM NOTAMED6 N6\n"
                            "INNER JOIN NOTAMED N ON (N.A_NOTAMED = N6.PRESCRICAO)\n"
                            "LEFT JOIN CPS1 C ON (C.CODIGOCPS = N.CODIGOCPS)\n"
                            "LEFT JOIN PACIENTE P ON (P.CODIGOPAC = C.CODIGOPAC)\n"
                            "WHERE N.DATAHORA >= :ONTEM\n"
                            "ORDER BY N.DATAHORA"));
    // The window opens at midnight of yesterday: at 09:00 on 10 March it takes prescriptions from
    // 9 March 00:00 onwards, with no upper limit.
    q.param("ONTEM").setValue(QDateTime(QDate::currentDate().addDays(-1), QTime(0, 0)));
    q.execute();
    bool algum = false;
    QString texto;
    while (q.next()) {
        // Set before the name test, so the reminder opens even if all the rows found lack a
        // patient name; it then shows its heading alone.
        algum = true;
        if (q.value(1).isNull())
            continue;   // attendance or patient gone
        texto += QStringLiteral("CPS:") + q.value(0).toString() + QStringLiteral("-") + q.value(1).toString() +
                 QStringLiteral(", ") + q.value(2).toString() + QStringLiteral(",") + q.value(3).toString() +
                 QStringLiteral("\r");
    }
    if (algum)
        ui::Dialogs::warning(QStringLiteral("Lembrete! Pacientes com Fisioterapia para Hoje!\r") + texto);
}

void TPrincipal::MensagemAoUsuario()
{
    db::DataSet& v = *Dados->Vendedor;
    const QString mensagem = v.field("OBSERVACAO").asString();
    if (mensagem.trimmed().isEmpty())
        return;
    ui::Dialogs::warning(QStringLiteral("Mensagem ao Usuário\r\r") + mensagem);
    // The message is cleared once its dialog has been closed, so that it is not shown again at the
    // next login. A text of blanks alone returns earlier and stays in the row.
    v.edit();
    v.field("OBSERVACAO").clear();
    v.post();
}

void TPrincipal::RestringeAbasDoPerfil()
{
    if (Dados->SomenteEletivo)
        return;
    db::Statement q(banco(), transacao());
    q.setSql(QStringLiteral("SELECT AMB, EME, INTER FROM MEDICOS WHERE A_MEDICOS = :A_MEDICOS"));
    q.param("A_MEDICOS").setValue(Dados->medicoatualsistema.toInt());
    q.execute();
    // A professional without a row in MEDICOS keeps all the tabs.
    if (!q.next())
        return;
    // Takes the member pointer by reference and nulls it, so the tests below can read a null as
    // "tab gone" and a repeated removal does nothing. removeTab only detaches the page, hence the
    // explicit delete.
    auto remove = [this](QWidget*& aba) {
        if (!aba)
            return;
        PageCtlPrincipal->removeTab(PageCtlPrincipal->indexOf(aba));
        delete std::exchange(aba, nullptr);
        PageCtlPrincipal->setCurrentIndex(0);
    };
    if (!permite(q.value(0)))
        remove(PaginaAmbulatorio);
    if (!permite(q.value(1)))
        remove(TabEmergencia);
    if (!permite(q.value(2))) {
        remove(TabListaInternados);
        remove(TabPorAla);
        remove(interconsultageral);
    }
    // Without the inpatient list, emergency is preferred, then outpatient. With AMB "S", EME "N"
    // and INTER "N", outpatient opens; with EME "S" as well, emergency does. If the inpatient list
    // remains, the current tab is left as it is.
    if (!TabListaInternados) {
        if (!TabEmergencia && PaginaAmbulatorio)
            PageCtlPrincipal->setCurrentWidget(PaginaAmbulatorio);
        else if (TabEmergencia)
            PageCtlPrincipal->setCurrentWidget(TabEmergencia);
    }
}

void TPrincipal::LembreteProrrogacao()
{
    if (BuscaParametroUsuario(QStringLiteral("LembreteProrrogacao")).trimmed() != QLatin1String("S"))
        return;
    db::Statement q(banco(), transacao());
    // Takes what is due up to this moment, however old; rows with a NULL VENCIMENTO do not match.
    q.setSql(QStringLiteral("SELECT CPS, PACIENTE, CODCONVENIO, VENCIMENTO FROM PRORROGAMENSAGEM\n"
                            "WHERE VENCIMENTO <= :AGORA"));
    q.param("AGORA").setValue(QDateTime::currentDateTime());
    q.execute();
    QString texto;
    while (q.next())
        texto += QStringLiteral(" Cps: ") + q.value(0).toString() + QStringLiteral(" Paciente: ") +
                 q.value(1).toString() + QStringLiteral(" Convênio:") + q.value(2).toString() +
                 QStringLiteral(" Vencimento:") + q.value(3).toDateTime().toString("dd/MM/yyyy HH:mm:ss") +
                 QStringLiteral("\r");
    if (!texto.isEmpty())
        ui::Dialogs::warning(QStringLiteral("Pacientes Para verificar Prorrogação!\r") + texto);
}
