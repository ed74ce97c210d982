// The prints and messages of the registry's bottom bar: the patient card with the
// results-site password, the member card, the three raw labels, the envelope, the queue
// ticket, the results-site login by WhatsApp and the plan's eligibility page.
#include "registry/Pacientes.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QDate>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QShortcut>
#include <QUrl>

#include "core/xParametros.h"
#include "core/xRotinasDatas.h"
#include "core/xSaidaImpresso.h"
#include "data/xAcessos.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/devices/DeviceError.h"
#include "platform/devices/ImpressoraEtiqueta.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/Modal.h"
#include "platform/util/IniFile.h"
#include "registry/xCamposImpressos.h"
#include "registry/xEnvelope.h"
#include "registry/xEtiquetasPaciente.h"
#include "registry/xGuiche.h"
#include "registry/xMostraCartao.h"
#include "registry/xRel_Cartao.h"
#include "platform/report/Label.h"
#include "platform/net/Url.h"

namespace {
namespace WS_UNIDADE {

// The name of the patient's plan, as the plan box shows it.
QString nomeConvenio()
{
    // The callers have already checked that Dados->Paciente is open and has a row; this function
    // does not check again. It works on the shared plan dataset, so after a label the plan list
    // may stand on the patient's plan instead of where it was. Nothing here moves it back.
    db::DataSet* c = Dados->Convenio;
    const QVariant convenio = Dados->Paciente->field(QStringLiteral("CONVENIO")).value();
    // A patient without a plan gives an empty name, and the plan dataset is neither opened nor
    // moved.
    if (convenio.isNull())
        return {};
    if (!c->active())
        c->open();
    // The search runs only when the list is not already on the right plan. When the search finds
    // nothing, the result is empty rather than the name of whichever plan the list happens to
    // stand on.
    if (c->field(QStringLiteral("CONVENIO")).value() != convenio && !c->locate(QStringLiteral("CONVENIO"), convenio))
        return {};
    return c->field(QStringLiteral("A_NOME")).asString();
}

// Gathers in one structure what the label layouts need, so that those receive plain values and not
// datasets. Precondition: Dados->Paciente is open and not empty, which w_EtiquetaClick and
// BitBtn5Click check first. Through nomeConvenio it can open the plan dataset and move its current
// row.
DadosEtiquetaPaciente dadosEtiqueta()
{
    DadosEtiquetaPaciente e;
    e.codigopac = CampoPacienteImpresso("CODIGOPAC");
    e.nome = CampoPacienteImpresso("A_NOME");
    e.endereco = CampoPacienteImpresso("ENDERECO");
    e.bairro = CampoPacienteImpresso("BAIRRO");
    e.cidade = CampoPacienteImpresso("CIDADE");
    e.uf = CampoPacienteImpresso("UF");
    e.cep = CampoPacienteImpresso("CEP");
    e.nasc = CampoPacienteImpresso("NASC");
    e.identidade = CampoPacienteImpresso("IDENTIDADE");
    e.pai = CampoPacienteImpresso("PAI");
    e.mae = CampoPacienteImpresso("MAE");
    e.naturalidade = CampoPacienteImpresso("NATURALIDADE");
    e.data1 = CampoPacienteImpresso("DATA1");
    e.sexo = CampoPacienteImpresso("SEXO");
    e.segurado = CampoPacienteImpresso("SEGURADO");
    e.matricula = CampoPacienteImpresso("MATRICULA");
    e.convenio = nomeConvenio();
    // The birth date is read a second time, as a date, because the copy in `nasc` is text for
    // printing and the age calculation needs the date itself.
    const QDate nasc = Dados->Paciente->field(QStringLiteral("NASC")).asDate();
    e.idade = IdadeAnos(QDate::currentDate(), nasc);
    e.empresa = CampoEmpresaImpresso("RAZAOSOCIAL");
    return e;
}

}  // namespace WS_UNIDADE
}  // namespace

// Builds the buttons of the bar in the order they appear, then decides which ones show, then
// connects them. The bar must already have a layout, since each widget is added to it without a
// check. The widgets are children of the bar, so Qt deletes them along with it.
void TCad_Pacientes::criaImpressos(QWidget* barra)
{
    QLayout* l = barra->layout();
    // Creates one button and appends it to the layout, so the order of the calls below is the
    // order on screen. The object name repeats the member's name, which allows the widget to be
    // found by name.
    const auto botao = [&](const char* nome, const QString& legenda, const QString& dica = {}) {
        auto* b = new QPushButton(legenda, barra);
        b->setObjectName(QString::fromLatin1(nome));
        b->setToolTip(dica);
        l->addWidget(b);
        return b;
    };
    const QString fichaOftalmo = util::readString(IniConfig, "paciente", "fichaoftalmo", QStringLiteral("0"));
    BotaoSenha = botao("BotaoSenha", QStringLiteral("Senha"),
                       fichaOftalmo == QLatin1String("1") ? QStringLiteral("Impressão da Ficha Oftalmológica")
                                                          : QStringLiteral("Gerar Senha"));
    w_Cartao = botao("w_Cartao", QStringLiteral("Cartão"), QStringLiteral("Imprimir Dados com a senha do Paciente"));
    w_Etiqueta = botao("w_Etiqueta", QStringLiteral("Etiqueta 2"));
    BitBtn5 = botao("BitBtn5", QStringLiteral("Etiqueta "));
    w_Etiqueta2 = botao("w_Etiqueta2", QStringLiteral("Etiqueta SUS"));
    w_Envelope = botao("w_Envelope", QStringLiteral("Imprimir Envelope"));
    CheckBox1 = new QCheckBox(QStringLiteral("Direto p/ Impressora"), barra);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox1->setChecked(true);
    l->addWidget(CheckBox1);
    BitBtn7 = botao("BitBtn7", QStringLiteral("Imprimir"));
    // The menu belongs to BitBtn7 and has two entries that lead to the same method,
    // CartaoOperadora, with true for the holder and false for the dependent.
    MenuCartao = new QMenu(BitBtn7);
    QAction* titular = MenuCartao->addAction(QStringLiteral("Titular"));
    QAction* dependente = MenuCartao->addAction(QStringLiteral("Dependente"));
    BitBtn18 = botao("BitBtn18", QStringLiteral("Enviar Senha WhatsApp"));
    BotaoElegibilidade =
        botao("BotaoElegibilidade", QStringLiteral("Elegibilidade"), QStringLiteral("Verificar a Elegibilidade do Paciente"));

    BitBtn7->setVisible(OperadoraDeCartao());
    // This has to come before the militar() block below: that block hides w_Etiqueta2 whatever the
    // company type, and a later setVisible(true) would bring the button back.
    w_Etiqueta2->setVisible(tipoEmpresa() == QLatin1String("0") || tipoEmpresa() == QLatin1String("3"));
    if (ValorParametro("EtiquetaProntuario") == QLatin1String("S"))
        w_Etiqueta2->setToolTip(QStringLiteral("Etiqueta Prontuário"));
    if (militar())
        for (QWidget* w : std::initializer_list<QWidget*>{BitBtn5, w_Envelope, w_Etiqueta, w_Etiqueta2, BotaoSenha})
            w->hide();

    // Connects a button to a method of the form through ui::guarded. The print actions reach
    // devices and the database, which can throw, and Qt does not support an exception leaving a
    // slot into its event loop. A new action on this bar should be connected the same way.
    const auto liga = [this](QPushButton* b, void (TCad_Pacientes::*acao)()) {
        connect(b, &QPushButton::clicked, this, [this, acao] { ui::guarded([this, acao] { (this->*acao)(); }); });
    };
    liga(w_Cartao, &TCad_Pacientes::ActImprimir);
    liga(w_Etiqueta, &TCad_Pacientes::w_EtiquetaClick);
    liga(BitBtn5, &TCad_Pacientes::BitBtn5Click);
    liga(w_Etiqueta2, &TCad_Pacientes::w_Etiqueta2Click);
    liga(w_Envelope, &TCad_Pacientes::w_EnvelopeClick);
    liga(BotaoSenha, &TCad_Pacientes::BotaoSenhaClick);
    liga(BotaoElegibilidade, &TCad_Pacientes::ElegibilidadeClick);
    // Connected by hand because `liga` takes only methods without parameters. The true asks for a
    // password to be created first when the patient has none.
    connect(BitBtn18, &QPushButton::clicked, this, [this] { ui::guarded([this] { EnviaSenhaWhatsapp(true); }); });
    // This button prints nothing itself; it opens the menu at its own left edge, 20 pixels below
    // the top of the bar. The position is converted to screen coordinates because popup expects
    // them.
    connect(BitBtn7, &QPushButton::clicked, this, [this, barra] {
        MenuCartao->popup(barra->mapToGlobal(QPoint(BitBtn7->x(), 20)));
    });
    connect(titular, &QAction::triggered, this, [this] { ui::guarded([this] { CartaoOperadora(true); }); });
    connect(dependente, &QAction::triggered, this, [this] { ui::guarded([this] { CartaoOperadora(false); }); });
    // The shortcut belongs to the form, so it fires regardless of the state of the card button.
    // The test of isEnabled makes the keyboard obey the same condition as the mouse.
    auto* ctrlI = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_I), this);
    connect(ctrlI, &QShortcut::activated, this, [this] {
        if (w_Cartao->isEnabled())
            ui::guarded([this] { ActImprimir(); });
    });
}

// Gives the patient a results-site password when the field is blank and stores it at once. An
// existing password is never replaced, so calling this before each print or message is harmless to
// a login already handed out. With the dataset closed or empty it does nothing.
void TCad_Pacientes::GaranteSenha()
{
    const AcaoDoCadastro acao;
    db::DataSet& p = *Dados->Paciente;
    if (!p.active() || p.isEmpty() || !p.field(QStringLiteral("SENHA")).asString().trimmed().isEmpty())
        return;
    // Only a record at rest is put in edit. One already in edit or insert stays in that state, and
    // the post below then stores what the user has typed along with the password.
    if (p.state() == db::State::Browse)
        p.edit();
    // The results site compares the stored text: eight digits from the system's secure source.
    const quint32 numero = QRandomGenerator::system()->bounded(100000000u);
    // The number is padded with zeros on the left to a fixed width: 42 becomes "00000042", and the
    // largest value drawn, 99999999, fills the eight places. Without the padding small numbers
    // would give shorter passwords.
    p.field(QStringLiteral("SENHA")).setValue(QStringLiteral("%1").arg(numero, 8, 10, QLatin1Char('0')));
    p.post();
}

// Prints the patient card in one of three layouts chosen by the workstation's settings, then marks
// the record as printed. The steps depend on their order: the password must exist before a layout
// is prepared, and the mark is written only after the output call has returned.
void TCad_Pacientes::ActImprimir()
{
    const AcaoDoCadastro acao;
    namespace d = WS_UNIDADE;
    db::DataSet& p = *Dados->Paciente;
    if (!p.active() || p.isEmpty())
        return;
    // This comes before the question about reprinting, so a patient who had no password keeps the
    // new one even if the user then answers no.
    GaranteSenha();
    const bool impresso = p.field(QStringLiteral("IMPRESSO")).asString() == QLatin1String("S");
    if (impresso && !ui::Dialogs::ask(QStringLiteral("Ficha já Impressa. Imprimir Novamente?")))
        return;
    Dados->FixaPaciente(p.field(QStringLiteral("CODIGOPAC")).asString());
    const bool direto = CheckBox1->isChecked();
    // "0" and "1" pick the first two layouts; any other text, and a missing setting, falls to the
    // last branch. Each form is created on first use and kept, which is why Prepara runs before
    // every print to load the current patient.
    const QString tipo = util::readString(IniConfig, "main", "tipocartaosus");
    if (tipo == QLatin1String("0")) {
        if (!MostraCartao)
            MostraCartao = std::make_shared<TMostraCartao>();
        MostraCartao->Prepara();
        ImprimeOuMostra(*MostraCartao, direto);
    } else if (tipo == QLatin1String("1")) {
        if (!MostraCartao1)
            MostraCartao1 = std::make_shared<TMostraCartao1>();
        MostraCartao1->Prepara();
        ImprimeOuMostra(*MostraCartao1, direto);
    } else {
        // The sheet prints under the header of the company that issues the plan's cards;
        // the company and the plan list the workstation stood on come back afterwards.
        db::DataSet& empresas = *Dados->Empresas;
        db::DataSet& convenios = *Dados->Convenio;
        // The key is remembered only if the dataset stands on a row. A null means there is no
        // position to return to, and the guard below then leaves that dataset alone.
        const QVariant empresaAntes = empresas.active() && !empresas.isEmpty() ? empresas.field(QStringLiteral("CODIGO")).value() : QVariant();
        const QVariant convenioAntes =
            convenios.active() && !convenios.isEmpty() ? convenios.field(QStringLiteral("CONVENIO")).value() : QVariant();
        // The guard acts when this else branch ends, also when printing throws. It captures the
        // two remembered keys by reference, so it must stay declared after them: locals are
        // destroyed in reverse order, and the keys are still alive when it runs.
        const auto volta = qScopeGuard([&] {
            if (!empresaAntes.isNull())
                empresas.locate(QStringLiteral("CODIGO"), empresaAntes);
            if (!convenioAntes.isNull())
                convenios.locate(QStringLiteral("CONVENIO"), convenioAntes);
        });
        if (!convenios.active())
            convenios.open();
        if (convenios.locate(QStringLiteral("CONVENIO"), p.field(QStringLiteral("CONVENIO")).value())) {
            const db::Field* e = convenios.findField(QStringLiteral("EMPRESA"));
            // The company changes only when the plan names one with a positive code. If the column
            // is absent, null or 0, the sheet prints under the company already selected.
            if (e && !e->isNull() && e->asInteger() > 0)
                Dados->MudaEmpresa(e->asInteger());
        }
        if (!MostraCartaoPaciente)
            MostraCartaoPaciente = std::make_shared<TMostraCartaoPaciente>();
        MostraCartaoPaciente->Prepara();
        ImprimeOuMostra(*MostraCartaoPaciente, direto);
    }
    // Reached only if the output call did not throw, so a failed print does not make the next
    // attempt ask about printing again. A reprint finds "S" already there and writes nothing.
    if (p.field(QStringLiteral("IMPRESSO")).asString() != QLatin1String("S")) {
        if (p.state() == db::State::Browse)
            p.edit();
        p.field(QStringLiteral("IMPRESSO")).setValue(QStringLiteral("S"));
        p.post();
    }
}

// Shows the member card and then records today as its issue date. The same report object serves
// both kinds of card, so each property that differs is set on every call, or the previous card's
// state would remain.
void TCad_Pacientes::CartaoOperadora(bool titular)
{
    db::DataSet& p = *Dados->Paciente;
    if (!p.active() || p.isEmpty())
        return;
    if (!Rel_Cartao)
        Rel_Cartao = std::make_shared<TRel_Cartao>();
    TRel_Cartao& c = *Rel_Cartao;
    c.QRLabel3->caption = titular ? QStringLiteral("Titular") : QStringLiteral("Dependente");
    c.QRLabel4->enabled = !titular;
    c.w_Titular->enabled = !titular;
    // The box starts with the registered name, and what the user leaves there goes on the card
    // only; the patient's record keeps its own name.
    c.w_Nome->caption = ui::Dialogs::inputBox(QStringLiteral("Cliente"), QStringLiteral("Nome"),
                                              p.field(QStringLiteral("A_NOME")).asString());
    c.preview();
    // The date is written by a direct statement and not through the dataset. The commit makes it
    // permanent, together with anything else pending on this shared transaction, and the refresh
    // then brings the new date into the record on screen.
    db::Statement s(*Dados->conexoes().Fatura, Dados->conexoes().TransFatura);
    s.setSql(QStringLiteral("UPDATE PACIENTE SET DATA_EMISSAO_CARTAO = CURRENT_DATE WHERE CODIGOPAC = :CODIGOPAC"));
    s.param(QStringLiteral("CODIGOPAC")).setValue(p.field(QStringLiteral("CODIGOPAC")).value());
    s.execute();
    Dados->conexoes().TransFatura->commitWork();
    p.refresh();
}

void TCad_Pacientes::w_EtiquetaClick()
{
    namespace d = WS_UNIDADE;
    if (!Dados->Paciente->active() || Dados->Paciente->isEmpty())
        return;
    const bool simples = util::readString(IniUser, "relatorios", "tipoetiqueta") == QLatin1String("simples");
    // The port comes from the user's own settings, with LPT1 when none is given, while `destino`
    // resolves it using the general settings in IniConfig. The convenio label reads another key,
    // "portprint2", so the two labels can go to different printers.
    const QString porta = util::readString(IniUser, "impressao", "portprint", QStringLiteral("LPT1"));
    devices::PortaEtiqueta::imprime(
        devices::PortaEtiqueta::destino(porta, IniConfig),
        EtiquetasPaciente::Etiqueta2(d::dadosEtiqueta(), simples,
                                     QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"))));
}

void TCad_Pacientes::BitBtn5Click()
{
    namespace d = WS_UNIDADE;
    if (!Dados->Paciente->active() || Dados->Paciente->isEmpty())
        return;
    // The question comes before the label is assembled, so a refusal leaves the plan list where it
    // was.
    if (!ui::Dialogs::ask(QStringLiteral("Deseja Imprimir etiqueta?")))
        return;
    const QString porta = util::readString(IniUser, "impressao", "portprint2", QStringLiteral("LPT2"));
    devices::PortaEtiqueta::imprime(devices::PortaEtiqueta::destino(porta, IniConfig),
                                    EtiquetasPaciente::EtiquetaConvenio(d::dadosEtiqueta()));
}

// Prints one label for each patient in a range of codes typed by the user. The current patient's
// code is offered for both ends, but no patient needs to be selected: the boxes then start empty.
void TCad_Pacientes::w_Etiqueta2Click()
{
    namespace d = WS_UNIDADE;
    const QString atual = Dados->Paciente->active() && !Dados->Paciente->isEmpty()
                              ? Dados->Paciente->field(QStringLiteral("CODIGOPAC")).asString()
                              : QString();
    const auto inicio = ui::Dialogs::inputQuery(QStringLiteral("Inicio"), QStringLiteral("Codigo:"), atual);
    if (!inicio)
        return;
    const auto fim = ui::Dialogs::inputQuery(QStringLiteral("Final"), QStringLiteral("Codigo:"), atual);
    if (!fim)
        return;
    // Both ends must be whole numbers; empty text fails the conversion too and stops here. Spaces
    // around the code are accepted.
    bool ok1 = false, ok2 = false;
    const qint64 de = inicio->trimmed().toLongLong(&ok1), ate = fim->trimmed().toLongLong(&ok2);
    if (!ok1 || !ok2) {
        ui::Dialogs::error(QStringLiteral("Código inválido"));
        return;
    }
    // Placed after the checks so that cancelling or typing a bad code does not announce the end of
    // a print. From here on the message appears on every exit, including a range that matched no
    // one.
    const auto aviso = qScopeGuard([] { ui::Dialogs::information(QStringLiteral("Fim de impressao de etiqueta")); });
    QString porta = ValorParametro("portaPadraoTLP2844").trimmed();
    // An empty parameter means LPT1, and the comparison ignores case, so "lpt1" is rewritten as
    // "LPT1" before the destination is resolved. Other names pass as they were typed.
    if (porta.isEmpty() || porta.toUpper() == QLatin1String("LPT1"))
        porta = QStringLiteral("LPT1");
    const QString destino = devices::PortaEtiqueta::destino(porta, IniConfig);
    // The rows come from the table through a separate query, so the registry's dataset stays on
    // its patient. Both ends are included: 100 to 100 selects only code 100, while 200 to 100
    // selects nothing.
    db::Statement q(*Dados->conexoes().Fatura, Dados->conexoes().TransFatura);
    q.setSql(QStringLiteral("SELECT CODIGOPAC, A_NOME, MATRICULA, SEXO, MAE, NASC FROM PACIENTE\n"
                            "WHERE CODIGOPAC >= :INICIO AND CODIGOPAC <= :FIM ORDER BY CODIGOPAC"));
    q.param(QStringLiteral("INICIO")).setValue(de);
    q.param(QStringLiteral("FIM")).setValue(ate);
    q.execute();
    // Each label is sent on its own. If the device fails halfway, the labels before that row have
    // already gone out, and the range can be resumed from the code that failed.
    while (q.next()) {
        const QVariant nasc = q.value(QStringLiteral("NASC"));
        // A null birth date becomes empty text on the label instead of being formatted.
        const QString textoNasc = nasc.isNull() ? QString() : nasc.toDateTime().date().toString(QStringLiteral("dd/MM/yyyy"));
        devices::PortaEtiqueta::imprime(
            destino, EtiquetasPaciente::EtiquetaSUS(q.value(QStringLiteral("CODIGOPAC")).toString(),
                                                    q.value(QStringLiteral("A_NOME")).toString(),
                                                    q.value(QStringLiteral("MATRICULA")).toString(),
                                                    q.value(QStringLiteral("MAE")).toString(), textoNasc,
                                                    q.value(QStringLiteral("SEXO")).toString()));
    }
}

void TCad_Pacientes::w_EnvelopeClick()
{
    namespace d = WS_UNIDADE;
    db::DataSet& p = *Dados->Paciente;
    if (!p.active() || p.isEmpty())
        return;
    if (!DireitoAoEnvelope())
        return;
    if (!Envelope)
        Envelope = std::make_shared<TEnvelope>();
    TEnvelope& e = *Envelope;
    const bool posto = ValorParametro("FichaPostoSaude") == QLatin1String("S");
    e.w_Att->caption.clear();
    e.w_rg->caption = CampoPacienteImpresso("IDENTIDADE");
    e.w_nasc->caption = CampoPacienteImpresso("NASC");
    e.w_matricula->caption = CampoPacienteImpresso("MATRICULA");
    // The values above are filled in every case; this switch alone decides whether identity, birth
    // date, membership number and their captions appear.
    for (report::Control* c : std::initializer_list<report::Control*>{e.w_rg, e.w_nasc, e.w_matricula, e.QRLabel4,
                                                                      e.QRLabel5, e.QRLabel6})
        c->enabled = posto;
    e.w_Codigo->caption = CampoPacienteImpresso("CODIGOPAC");
    e.w_Nome->caption = CampoPacienteImpresso("A_NOME");
    // Builds a single line, leaving out the complement when blank. Street "Rua A", number "10" and
    // district "Centro" give "Rua A, 10, Centro"; with the complement "Sala 2" it is "Rua A, 10,
    // Sala 2, Centro".
    QString endereco = CampoPacienteImpresso("ENDERECO") + QStringLiteral(", ") + CampoPacienteImpresso("NUMERO");
    const QString complemento = CampoPacienteImpresso("COMPLEMENTO").trimmed();
    if (!complemento.isEmpty())
        endereco += QStringLiteral(", ") + complemento;
    endereco += QStringLiteral(", ") + CampoPacienteImpresso("BAIRRO");
    e.w_Endereco3->caption = endereco;
    e.w_Endereco4->caption = CampoPacienteImpresso("CIDADE") + QStringLiteral(" / ") + CampoPacienteImpresso("UF") +
                             QStringLiteral("   C.E.P.:") + FormataMascara(QStringLiteral("99.999-999;0"), CampoPacienteImpresso("CEP"));
    e.Remetente(false);
    // The envelope object is kept for later uses, so what this print changed is put back on exit,
    // even if the preview throws. Another print that relies on the sender would otherwise find it
    // switched off.
    const auto volta = qScopeGuard([&e] {
        e.Remetente(true);
        e.w_Codigo->caption.clear();
    });
    e.preview();
}

void TCad_Pacientes::BotaoSenhaClick()
{
    // Created on the first click with this form as its parent, so Qt destroys it along with the
    // form, and later clicks reuse it.
    if (!Guiche)
        Guiche = new TGuiche(this);
    ui::Modal::exec(*Guiche);
}

void TCad_Pacientes::EnviaSenhaWhatsapp(bool garanteSenha)
{
    db::DataSet& p = *Dados->Paciente;
    if (!p.active() || p.isEmpty())
        return;
    // Runs before the phone and CPF checks, so a password created here stays stored even when the
    // message is then refused. With false the text carries whatever the field holds.
    if (garanteSenha)
        GaranteSenha();
    if (p.field(QStringLiteral("CELULAR")).asString().trimmed().isEmpty()) {
        ui::Dialogs::information(QStringLiteral("Número do Celular do Paciente não está preenchido\rImpossivel enviar mensagem"));
        return;
    }
    // The CPF is the login written in the message, so without it the patient would receive a
    // password and no user to go with it.
    if (p.field(QStringLiteral("A_CPF")).asString().trimmed().isEmpty()) {
        ui::Dialogs::information(QStringLiteral("O sistema só pode enviar mensagens para paciente com C.P.F. preenchidos"));
        return;
    }
    const QString corpo = QStringLiteral("😄") + CampoEmpresaImpresso("RAZAOSOCIAL") + QStringLiteral("¿Olá!¿") +
                          QStringLiteral("Prezado(a), ") + p.field(QStringLiteral("A_NOME")).asString() + QStringLiteral(". ") +
                          QStringLiteral("Estamos reenviando seu login e senha para acesso aos resultados de exames realizados ") +
                          QStringLiteral("através do site ") + CampoEmpresaImpresso("HTML1").trimmed() +
                          QStringLiteral(". Login:") + p.field(QStringLiteral("A_CPF")).asString() + QStringLiteral("\r\n") +
                          QStringLiteral(" senha: ") + p.field(QStringLiteral("SENHA")).asString();
    Dados->SendToWhatsapp(ValorParametro("numerowhatappgw"),
                          QStringLiteral("55") + p.field(QStringLiteral("CELULAR")).asString(),
                          QStringLiteral("ofbihcsrzmsw"), QStringLiteral("text"), corpo, QStringLiteral("S"));
}

void TCad_Pacientes::ElegibilidadeClick()
{
    db::DataSet& p = *Dados->Paciente;
    db::DataSet& c = *Dados->Convenio;
    if (!p.active() || p.isEmpty())
        return;
    // The plan list is opened if needed and left standing on the patient's plan. A plan that is
    // not found, or one with no address registered, ends the action without a message.
    if (!c.active())
        c.open();
    if (!c.locate(QStringLiteral("CONVENIO"), p.field(QStringLiteral("CONVENIO")).value()))
        return;
    const QString endereco = c.field(QStringLiteral("HTML1")).asString().trimmed();
    if (endereco.isEmpty())
        return;
    w_Matricula->setFocus();
    // The membership number goes to the clipboard before the page opens, ready to be pasted into
    // the plan's form. This replaces whatever the user had copied.
    if (QClipboard* area = QGuiApplication::clipboard())
        area->setText(p.field(QStringLiteral("MATRICULA")).asString());
    // fromUserInput accepts an address registered without its scheme and completes it as http. The
    // check afterwards matters because the same function also turns a file path into a local file
    // address, and openUrl would hand that to the system.
    const QUrl url = QUrl::fromUserInput(endereco);
    if (net::isWebAddress(url))
        QDesktopServices::openUrl(url);
}
