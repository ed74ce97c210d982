// "Correio Eletrônico Interno/Troca de Senha": the logged-in user's internal mail (to one
// user or to a department's users; received and sent messages with their prints; the
// forward to the recipient's mobile), his rights list and his own settings. A message
// stays changeable by its sender until the recipient flags it as read. Created once by
// the main window's menu entry and shown modally again on later choices.
#pragma once

#include <QDialog>
#include <QList>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QToolButton;
class BancoImagensQuadro;

namespace db {
class DataSet;
class DataSource;
}  // namespace db

namespace ui {
class DBComboBox;
class DBEdit;
class DBGrid;
class DBLookupComboBox;
class DBMemo;
}  // namespace ui

class TMudarDados : public QDialog {
    Q_OBJECT
public:
    explicit TMudarDados(QWidget* parent = nullptr);
    ~TMudarDados() override;

    // The menu entry's way: created on first use, then shown modally again.
    static void Mostra(QWidget* dono);
    static TMudarDados* Instancia();

    // Each showing: the active users again, the rights list on first use, the first page.
    void FormActivate();

    // Writing to one user.
    void MensagemNova();
    void EditarMensagem();
    void ExcluirMensagem();
    void GravarMensagem();
    void CancelarMensagem();
    void AuditoriaMensagem();   // F12
    // Writing to a department's users: the selected ones when two or more are selected,
    // else every listed user; never the sender.
    void EnviarGrupo();
    void LimparGrupo();
    // The current composed message (compose page) or the current sent one (sent page)
    // to the recipient's mobile through the instant-message gateway.
    void EnviarWhatsApp(bool daCaixaDeEnviados);
    // "Responder": a new message to the sender of the current received one, "Re: " and
    // its subject.
    void Responder();
    // Prints: the lists of the period, and the current received (inbox page) or sent message.
    void ImprimirEnviadas();
    void ImprimirRecebidas();
    void ImprimirMensagem();
    // Own data: a skin chosen from the list, "&Ok", "&Cancela", the password change.
    void PeleEscolhida(const QString& pele);
    void OkClick();
    void CancelaClick();
    void TrocarSenha();
    void EnviarAcessosPorEmail();

    db::DataSet *Mensagens = nullptr, *Usuarios = nullptr, *Recebidas = nullptr, *Enviadas = nullptr,
                *Depto = nullptr, *UsuariosDepto = nullptr, *Acessos = nullptr;
    db::DataSource *xMensagens = nullptr, *xUsuarios = nullptr, *xRecebidas = nullptr, *xEnviadas = nullptr,
                   *xDepto = nullptr, *xAcessos = nullptr;

    QTabWidget* PageControl1 = nullptr;
    QWidget *TabRedigir = nullptr, *TabGrupo = nullptr, *TabEntrada = nullptr, *TabEnviados = nullptr,
            *TabAcessos = nullptr, *TabDados = nullptr;
    // Compose.
    ui::DBLookupComboBox* Para = nullptr;
    ui::DBEdit* Assunto = nullptr;
    ui::DBMemo* Texto = nullptr;
    QTabWidget* PaginasMensagem = nullptr;
    BancoImagensQuadro* AnexosMensagem = nullptr;
    QLabel* Estado = nullptr;
    QPushButton *BotaoNova = nullptr, *BotaoEditar = nullptr, *BotaoExcluir = nullptr, *BotaoGravar = nullptr,
                *BotaoCancelar = nullptr, *BotaoWhatsApp = nullptr, *BotaoAuditoria = nullptr;
    QToolButton *Primeiro = nullptr, *Anterior = nullptr, *Proximo = nullptr, *Ultimo = nullptr;
    // Group.
    QComboBox* ParaDepto = nullptr;
    QLineEdit* AssuntoGrupo = nullptr;
    QPlainTextEdit* TextoGrupo = nullptr;
    QListWidget* ListaUsuariosDepto = nullptr;
    QPushButton *BotaoEnviarGrupo = nullptr, *BotaoLimpar = nullptr;
    // Inbox and sent.
    ui::DBGrid *GridRecebidas = nullptr, *GridEnviadas = nullptr;
    ui::DBMemo *TextoRecebida = nullptr, *TextoEnviada = nullptr;
    QPushButton *BotaoImprimirRecebidas = nullptr, *BotaoResponder = nullptr, *BotaoImprimirEnviadas = nullptr,
                *BotaoWhatsAppEnviada = nullptr, *BotaoImprimirMensagem = nullptr;
    QCheckBox* DiretoImpressora = nullptr;
    QDateEdit *De = nullptr, *Ate = nullptr;
    // Rights and own data.
    ui::DBGrid* GridAcessos = nullptr;
    QPushButton* BotaoAcessosEmail = nullptr;
    ui::DBEdit* PaginaInicial = nullptr;
    QCheckBox* DiretoAoSite = nullptr;
    QComboBox* Pele = nullptr;
    QPushButton *BotaoSenha = nullptr, *BotaoOk = nullptr, *BotaoCancela = nullptr;

private:
    void criaDados();
    void criaRedigir();
    void criaGrupo();
    void criaCaixas();
    void criaDadosProprios();
    void estadoMensagens();
    void recusaSeLida();
    void carregaUsuariosDepto();
    void reabre(db::DataSet& ds);
    int usuario() const;
    bool ativado_ = false;
};
