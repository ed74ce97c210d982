// The internment page: the correspondence address with its city list, the stay's prints,
// the nutrition row, the attending physicians, the audit tab, the lock date of "Trava da
// CPS" and the defaults of the bed history.
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDateTime>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/xMostraAuditoria.h"
#include "data/atendimento/xEmpresaDeVolta.h"
#include "data/atendimento/xPedidoImpressaoCPS.h"
#include "data/consulta/pickers/xConsultaMedicos.h"
#include "data/xDados.h"
#include "inpatient/admission/xAosVisitantes.h"
#include "inpatient/admission/xFicha_BoletimInterna.h"
#include "inpatient/admission/xFicha_BoletimInterna2.h"
#include "inpatient/admission/xMulher.h"
#include "inpatient/admission/xRelPediatria.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/EngineError.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/db/UnitOfWork.h"
#include "platform/ui/DBCheckBox.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/DBMemo.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "reception/record/xCadCPS.h"
#include "reception/record/xCadCPS_p.h"
#include "reception/record/xCadCPSComponentes.h"
#include "reception/record/xGanchosCadCPS.h"

namespace {
namespace WS_UNIDADE {

using cadcps::botao;
using cadcps::nomeado;

// The parent must already have a layout, since label and editor are added to it in call order.
// Qt's parent ownership frees both, so callers keep the returned pointer only when they need the
// widget later.
ui::DBEdit* campo(db::DataSource* fonte, QWidget* pai, const char* nome, const char* coluna, const QString& rotulo = {})
{
    if (!rotulo.isEmpty())
        pai->layout()->addWidget(new QLabel(rotulo, pai));
    auto* e = nomeado(new ui::DBEdit(pai), nome);
    e->bind(fonte, QString::fromLatin1(coluna));
    pai->layout()->addWidget(e);
    return e;
}

// The text sits on the box itself, so no separate label is added as in campo and memo.
ui::DBCheckBox* marca(db::DataSource* fonte, QWidget* pai, const char* nome, const char* coluna, const QString& texto)
{
    auto* c = nomeado(new ui::DBCheckBox(pai), nome);
    c->setText(texto);
    c->bind(fonte, QString::fromLatin1(coluna));
    pai->layout()->addWidget(c);
    return c;
}

ui::DBMemo* memo(db::DataSource* fonte, QWidget* pai, const char* nome, const char* coluna, const QString& rotulo)
{
    pai->layout()->addWidget(new QLabel(rotulo, pai));
    auto* m = nomeado(new ui::DBMemo(pai), nome);
    m->bind(fonte, QString::fromLatin1(coluna));
    pai->layout()->addWidget(m);
    return m;
}

// Guards the handlers that write to, post or cancel a data set, so that a click or a focus change
// while merely browsing does nothing.
bool editando(const db::DataSet& d)
{
    return d.state() == db::State::Edit || d.state() == db::State::Insert;
}

}  // namespace WS_UNIDADE
}  // namespace

// Widgets come first, then the button table, then the data set hooks. The order matters: the table
// copies button pointers, so SpeedButton31, AlteraNut and the other buttons made here must exist
// before it is built. The group boxes and tabs used as parents must have their layouts by then.
void TCad_CPS::criaInternamento()
{
    namespace u = WS_UNIDADE;
    // "Leito": the responsible person's documents and the correspondence address.
    u::campo(priv->xCPS1, priv->GroupBox3, "w_Identidade", "IDENTIDADE", QStringLiteral("RG"));
    u::campo(priv->xCPS1, priv->GroupBox3, "w_CPFResponsavel", "A_CPF", QStringLiteral("CPF"));
    u::campo(priv->xCPS1, priv->GroupBox2, "w_Endereco", "ENDERECO", QStringLiteral("Endereço"));
    u::campo(priv->xCPS1, priv->GroupBox2, "w_Bairro", "BAIRRO", QStringLiteral("Bairro"));
    priv->GroupBox2->layout()->addWidget(new QLabel(QStringLiteral("Cidade"), priv->GroupBox2));
    priv->w_Cidade = u::nomeado(new ui::DBComboBox(priv->xCPS1, QStringLiteral("CIDADE"), priv->GroupBox2), "w_Cidade");
    priv->w_Cidade->setPickListOnly(false);
    // The list starts without cities; taking the focus leads through eventoDoInternamento to
    // w_CidadeEnter, which loads those of the row's state.
    priv->w_Cidade->installEventFilter(this);
    priv->GroupBox2->layout()->addWidget(priv->w_Cidade);
    priv->w_UFCorrespondencia = u::campo(priv->xCPS1, priv->GroupBox2, "w_UFCorrespondencia", "UF", QStringLiteral("UF"));
    u::campo(priv->xCPS1, priv->GroupBox2, "w_CEP", "CEP", QStringLiteral("CEP"));
    u::campo(priv->xCPS1, priv->GroupBox2, "w_Telefone", "TELEFONE", QStringLiteral("Telefone"));
    u::campo(priv->xCPS1, priv->GroupBox2, "w_Celular", "CELULAR", QStringLiteral("Celular"));
    priv->SpeedButton31 = u::botao(priv->GroupBox2, priv->GroupBox2->layout(), "SpeedButton31", QStringLiteral("Copiar Endereço do Paciente"));

    auto* leito = new QWidget(priv->tsAcompanhante);
    leito->setLayout(new QHBoxLayout);
    priv->tsAcompanhante->layout()->addWidget(leito);
    u::campo(priv->xCPS1, leito, "w_CNESExecutante", "CNESEXECUTANTE", QStringLiteral("CNES Executante"));
    priv->w_DayHospital = u::marca(priv->xCPS1, leito, "w_DayHospital", "DAYHOSPITAL", QStringLiteral("Day Hospital"));
    priv->CheckBox9 = u::nomeado(new QCheckBox(QStringLiteral("Direto p/ Impressora"), leito), "CheckBox9");
    leito->layout()->addWidget(priv->CheckBox9);
    priv->BitBtn8->setText(QStringLiteral("Normas para acompanhamento em pediatria"));
    priv->BitBtn8->setToolTip(priv->BitBtn8->text());
    priv->BitBtn28->setText(QStringLiteral("Folha de identificação de Leito"));
    priv->BitBtn28->setToolTip(priv->BitBtn28->text());
    // The hook is tested once, while the page is built, so one installed afterwards would leave
    // the button disabled.
    priv->BitBtn28->setEnabled(bool(Ganchos_CadCPS().EtiquetaLeito));

    // "Nutrição".
    auto* nutricao = tsNutricao;
    auto* dieta = u::nomeado(new ui::DBLookupComboBox(nutricao), "w_Dieta");
    dieta->bind(priv->xCPSNUT, QStringLiteral("DIETA"));
    // The row stores CODIGO while the user sees DESCRICAO. The list's data set is opened by
    // PageControl5Change on the first visit to the nutrition tab.
    dieta->setList(Dados->xDieta, QStringLiteral("CODIGO"), QStringLiteral("DESCRICAO"));
    nutricao->layout()->addWidget(new QLabel(QStringLiteral("Dieta"), nutricao));
    nutricao->layout()->addWidget(dieta);
    u::campo(priv->xCPSNUT, nutricao, "w_Complemento", "COMPLEMENTO", QStringLiteral("Complemento"));
    const std::pair<const char*, const char*> refeicoes[] = {{"DESJEJUM", "Desjejum"}, {"COLACAO", "Colação"},
                                                            {"ALMOCO", "Almoço"},     {"LANCHE", "Lanche"},
                                                            {"JANTAR", "Jantar"},     {"CEIA", "Ceia"}};
    // Each column name also serves as the widget's name, so renaming a column here renames its
    // memo too. The labels carry accents and are therefore read as UTF-8.
    for (const auto& [coluna, rotulo] : refeicoes)
        u::memo(priv->xCPSNUT, nutricao, coluna, coluna, QString::fromUtf8(rotulo));
    u::campo(priv->xCPSNUT, nutricao, "w_ObsNutricao", "OBSERVACAO", QStringLiteral("Observação"));
    u::memo(priv->xCPSNUT, nutricao, "w_DiagnosticoNutricao", "DIAGNOSTICO1", QStringLiteral("Diagnóstico"));
    u::marca(priv->xCPSNUT, nutricao, "w_Mapa", "MAPA", QStringLiteral("Exibir no Mapa"));
    u::marca(priv->xCPSNUT, nutricao, "w_TerapiaNutri", "TERAPIANUTRI", QStringLiteral("Terapia Nutricional"));
    auto* botoes = new QWidget(nutricao);
    botoes->setLayout(new QHBoxLayout);
    nutricao->layout()->addWidget(botoes);
    priv->AlteraNut = u::botao(botoes, botoes->layout(), "AlteraNut", QStringLiteral("Altera"));
    priv->GravaNut = u::botao(botoes, botoes->layout(), "GravaNut", QStringLiteral("Grava"));
    priv->CancelaNut = u::botao(botoes, botoes->layout(), "CancelaNut", QStringLiteral("Cancela"));
    priv->BotaoAuditoriaNutricao = u::botao(botoes, botoes->layout(), "BotaoAuditoriaNutricao", QStringLiteral("Auditoria - F12"));

    // The attending physicians, on "Méd. Acomp." and on "Acomp." of "Outras Informações-F8".
    priv->GridMedAcompanhante = u::nomeado(new ui::DBGrid(priv->xEscalaMedica, tsMedAcomp), "GridMedAcompanhante");
    tsMedAcomp->layout()->addWidget(priv->GridMedAcompanhante);
    priv->DBMemo7 = u::memo(priv->xEscalaMedica, tsMedAcomp, "DBMemo7", "OBSERVACAO", QStringLiteral("Observação"));
    priv->DBGrid3 = u::nomeado(new ui::DBGrid(priv->xEscalaMedica, priv->TabSheet11), "DBGrid3");
    priv->TabSheet11->layout()->addWidget(priv->DBGrid3);
    priv->DBMemo11 = u::memo(priv->xEscalaMedica, priv->TabSheet11, "DBMemo11", "OBSERVACAO", QStringLiteral("Observação"));
    // Leaving either memo posts the row through DBMemo7Exit, so an observation is saved without a
    // button.
    for (ui::DBMemo* m : {priv->DBMemo7, priv->DBMemo11})
        m->installEventFilter(this);

    // "Trava da CPS".
    u::marca(priv->xCPS1, priv->GBAuditoria, "w_TravaTudo", "TRAVATUDO", QStringLiteral("Travar Toda Conta (Nivel Máximo)"));
    u::campo(priv->xCPS1, priv->GBAuditoria, "w_TravaDia", "TRAVADIA", QStringLiteral("Trava até"));
    // These two buttons already exist under another parent or none; they are moved into the group
    // box before its layout takes them.
    for (QPushButton* b : {priv->SpeedButton53, priv->SpeedButton54}) {
        b->setParent(priv->GBAuditoria);
        priv->GBAuditoria->layout()->addWidget(b);
    }
    priv->SpeedButton53->setText(QStringLiteral("Preencher Data"));
    priv->SpeedButton53->setToolTip(priv->SpeedButton53->text());
    priv->SpeedButton54->setText(QStringLiteral("Limpar"));
    priv->SpeedButton54->setToolTip(priv->SpeedButton54->text());

    // Pairs each button with its handler, so a new button of this page needs one line here and no
    // connect of its own.
    const std::pair<QPushButton*, void (TCad_CPS::*)()> acoes[] = {
        {priv->SpeedButton31, &TCad_CPS::SpeedButton31Click},
        {priv->BotaoBoletimInterna, &TCad_CPS::BotaoBoletimInternaClick},
        {priv->BotaoInterna, &TCad_CPS::BotaoInternaClick},
        {priv->BitBtn4, &TCad_CPS::BitBtn4Click},
        {priv->BitBtn8, &TCad_CPS::BitBtn8Click},
        {priv->BitBtn28, &TCad_CPS::BitBtn28Click},
        {priv->BotaoObstetrica, &TCad_CPS::BotaoObstetricaClick},
        {priv->AlteraNut, &TCad_CPS::AlteraNutClick},
        {priv->GravaNut, &TCad_CPS::GravaNutClick},
        {priv->CancelaNut, &TCad_CPS::CancelaNutClick},
        {priv->BotaoAuditoriaNutricao, &TCad_CPS::BotaoAuditoriaNutricaoClick},
        {priv->SpeedButton53, &TCad_CPS::SpeedButton53Click},
        {priv->SpeedButton54, &TCad_CPS::SpeedButton54Click},
        {priv->SpeedButton52, &TCad_CPS::SpeedButton52Click},
    };
    // The lambda keeps its own copy of the member pointer, because the table is gone once this
    // method returns.
    for (const auto& [b, acao] : acoes)
        ui::connect(b, &QPushButton::clicked, this, [this, acao] { (this->*acao)(); });
    // The tab index is dropped: the handler compares the current page's widget, so reordering the
    // tabs does not break it.
    ui::connect(PageControl5, &QTabWidget::currentChanged, this, [this](int) { PageControl5Change(); });
    // Only the A_MEDICOS column opens the search for physicians; the ellipsis of another column
    // does nothing. The name is compared without regard to case.
    for (ui::DBGrid* g : {priv->GridMedAcompanhante, priv->DBGrid3})
        g->onEllipsis = [this](ui::DBGrid&, const QString& coluna) {
            if (coluna.compare(QLatin1String("A_MEDICOS"), Qt::CaseInsensitive) == 0)
                GridMedAcompanhanteEditButtonClick();
        };

    priv->EscalaMedica->afterInsert = [this](db::DataSet&) { EscalaMedicaAfterInsert(); };
    priv->EscalaMedica->beforePost = [this](db::DataSet&) { EscalaMedicaBeforePost(); };
    priv->EscalaMedica->afterPost = [this](db::DataSet&) { CPSOBSAfterPost(); };
    // The check is attached at every opening, when the column can be looked up. A result without
    // A_MEDICOS is simply left without it.
    priv->EscalaMedica->afterOpen = [this](db::DataSet& d) {
        if (db::Field* f = d.findField(QStringLiteral("A_MEDICOS")))
            f->onValidate = [this](db::Field& campo) { EscalaMedicaA_MEDICOSValidate(campo); };
    };
    priv->Inter4K->afterInsert = [this](db::DataSet&) { Inter4KAfterInsert(); };
    priv->Inter4K->afterPost = [this](db::DataSet&) { Inter4KAfterPost(); };
}

bool TCad_CPS::eventoDoInternamento(QObject* alvo, QEvent* evento)
{
    // Returning false below lets the widget still handle the event itself. The handlers run
    // guarded because they reach the database, and an exception must not travel through Qt's event
    // delivery.
    if (evento->type() == QEvent::FocusIn && alvo == priv->w_Cidade) {
        ui::guarded([this] { w_CidadeEnter(); });
    } else if (evento->type() == QEvent::FocusOut && (alvo == priv->DBMemo7 || alvo == priv->DBMemo11)) {
        ui::guarded([this] { DBMemo7Exit(); });
    }
    return false;
}

// ---------------------------------------------------------------- "Leito"

void TCad_CPS::w_CidadeEnter()
{
    db::DataSet& cps = *Dados->CPS1;
    // While browsing, the city cannot be changed, so neither the query nor the popup is wanted.
    if (!WS_UNIDADE::editando(cps))
        return;
    db::DataSet& municipios = *Dados->Municipio;
    // The query is closed before its text changes, and :UF is set after setLine because that line
    // is what brings the parameter in. The state is trimmed, so "BA " searches for "BA".
    municipios.close();
    municipios.sql().setLine(2, QStringLiteral("WHERE UFSIGLA = :UF"));
    municipios.param(QStringLiteral("UF")).setValue(cps.field(QStringLiteral("UF")).asString().trimmed());
    municipios.open();
    QStringList nomes;
    for (municipios.first(); !municipios.eof(); municipios.next())
        nomes << municipios.field(QStringLiteral("MUNNOMEX")).asString();
    priv->w_Cidade->setItems(nomes);
    // The focus may arrive while the box is not on screen, and then there is no place to open a
    // list.
    if (priv->w_Cidade->isVisible())
        static_cast<QComboBox*>(priv->w_Cidade)->showPopup();
}

// Works because both tables use the same seven column names. The copy overwrites what was typed,
// and with no patient loaded it writes an empty value to each column instead of keeping the old
// address.
void TCad_CPS::SpeedButton31Click()
{
    db::DataSet& cps = *Dados->CPS1;
    if (!WS_UNIDADE::editando(cps))
        return;
    db::DataSet& paciente = *Dados->Paciente;
    for (const char* c : {"CEP", "UF", "CIDADE", "BAIRRO", "ENDERECO", "TELEFONE", "CELULAR"}) {
        const QString coluna = QString::fromLatin1(c);
        cps.field(coluna).setValue(paciente.active() && !paciente.isEmpty() ? paciente.field(coluna).value() : QVariant());
    }
}

// Collects what a print needs into one value, so the print routines need not read this form. Ward
// and bed are taken as the text shown on screen, the other fields from the CPS1 row.
PedidoImpressaoCPS TCad_CPS::PedidoImpressao(bool direto) const
{
    PedidoImpressaoCPS p;
    db::DataSet& cps = *Dados->CPS1;
    p.codigocps = cps.field(QStringLiteral("CODIGOCPS")).asInteger();
    p.saida = direto ? PedidoImpressaoCPS::Saida::Impressora : PedidoImpressaoCPS::Saida::Previa;
    p.w_Ala = w_Ala->currentText();
    p.w_Leito = w_Leito->currentText();
    p.w_CodPrincipal = cps.field(QStringLiteral("PRINCIPAL")).asString();
    return p;
}

// The request is complete before the EmpresaDoPlano object is made. That object has to be a named
// local: it lives until the print returns and is destroyed even if the print throws, while a
// temporary would be gone before the print began.
void TCad_CPS::ImprimeNaEmpresaDoPlano(const std::function<void(const PedidoImpressaoCPS&)>& impressao, bool direto)
{
    const PedidoImpressaoCPS pedido = PedidoImpressao(direto);
    EmpresaDoPlano empresa(Dados->CPS1->field(QStringLiteral("CONVENIO")).asInteger());
    impressao(pedido);
}

// This print and the one of BotaoInterna go to the preview; BitBtn4 and BitBtn8 let a check box
// send theirs straight to the printer.
void TCad_CPS::BotaoBoletimInternaClick()
{
    ImprimeNaEmpresaDoPlano([](const PedidoImpressaoCPS& p) { ImprimeBoletimInternacao(p); }, false);
}

void TCad_CPS::BotaoInternaClick()
{
    ImprimeNaEmpresaDoPlano([](const PedidoImpressaoCPS& p) { ImprimeTermoResponsabilidade(p); }, false);
}

void TCad_CPS::BitBtn4Click()
{
    ImprimeNaEmpresaDoPlano([](const PedidoImpressaoCPS& p) { ImprimeAosVisitantes(p); }, priv->CheckBox7->isChecked());
}

void TCad_CPS::BitBtn8Click()
{
    ImprimeNaEmpresaDoPlano([](const PedidoImpressaoCPS& p) { ImprimeRelPediatria(p); }, priv->CheckBox9->isChecked());
}

void TCad_CPS::BitBtn28Click()
{
    // The hook is optional, so it is tested again here even though the button is disabled without
    // it.
    if (Ganchos_CadCPS().EtiquetaLeito)
        Ganchos_CadCPS().EtiquetaLeito(*this);
}

void TCad_CPS::BotaoObstetricaClick()
{
    MostraInfoInternaMulher();
}

// ---------------------------------------------------------------- "Nutrição"

void TCad_CPS::GaranteNutricao()
{
    // Leaves CPSNUT open on the current attendance's row, creating that row when there is none.
    // Both the tab change and the "Altera" button go through here, so calling it again with the
    // row present only reads it anew.
    db::DataSet& nut = *Dados->CPSNUT;
    nut.close();
    nut.param(QStringLiteral("CODIGOCPS")).setValue(Dados->CPS1->field(QStringLiteral("CODIGOCPS")).value());
    nut.open();
    if (!nut.isEmpty())
        return;
    const QVariant chave = Dados->CPS1->field(QStringLiteral("CODIGOCPS")).value();
    try {
        // The commit is reached only after the post succeeds, so a failed insert goes to the catch
        // uncommitted.
        db::UnitOfWork unidade(*Dados->conexoes().TransFatura);
        nut.append();
        nut.field(QStringLiteral("CODIGOCPS")).setValue(chave);
        // A new row starts shown on the map; the user can clear the mark with "Exibir no Mapa".
        nut.field(QStringLiteral("MAPA")).setAsString(QStringLiteral("S"));
        nut.post();
        unidade.commit();
    } catch (...) {
        // Another workstation made the row first: it is the attendance's row. Any other
        // failure leaves no row and goes on to the caller.
        if (WS_UNIDADE::editando(nut))
            nut.cancel();
        // Reading again tells the two failures apart. The parameter still holds the same key: if a
        // row is found now the error is dropped, and if the result is still empty the original
        // exception is thrown on.
        nut.close();
        nut.open();
        if (nut.isEmpty())
            throw;
    }
}

void TCad_CPS::PageControl5Change()
{
    // Each tab loads its data when it is shown, so opening the form does not pay for tabs nobody
    // visits.
    QWidget* atual = PageControl5->currentWidget();
    if (atual == tsNutricao) {
        GaranteNutricao();
        if (Dados->Dieta && !Dados->Dieta->active())
            Dados->Dieta->open();
    } else if (atual == tsMedAcomp) {
        // Closed and opened at each visit, so the query runs again and the A_MEDICOS check is
        // attached anew by afterOpen.
        priv->EscalaMedica->close();
        priv->EscalaMedica->open();
    } else if (atual == TabSheet8) {
        TabSheet8Show();
    }
}

void TCad_CPS::AlteraNutClick()
{
    // Makes sure there is a row to edit, in case the tab's own loading did not leave one.
    GaranteNutricao();
    Dados->CPSNUT->edit();
}

void TCad_CPS::GravaNutClick()
{
    // Outside an edit there is nothing to post, so a second click is harmless.
    if (WS_UNIDADE::editando(*Dados->CPSNUT))
        Dados->CPSNUT->post();
}

void TCad_CPS::CancelaNutClick()
{
    if (WS_UNIDADE::editando(*Dados->CPSNUT))
        Dados->CPSNUT->cancel();
}

void TCad_CPS::BotaoAuditoriaNutricaoClick()
{
    db::DataSet& nut = *Dados->CPSNUT;
    // Gives an empty text when the data set is closed or has no row, so the audit window still
    // opens, with blanks.
    auto t = [&nut](const char* c) {
        return nut.active() && !nut.isEmpty() ? nut.field(QString::fromLatin1(c)).asString() : QString();
    };
    MostraAuditoria(t("USER1"), t("USER2"), t("DATASINC"), t("DATA2"), {}, {}, {}, {});
}

// ---------------------------------------------------------------- the attending physicians

void TCad_CPS::EscalaMedicaAfterInsert()
{
    db::DataSet& e = *priv->EscalaMedica;
    // Today's date with the time at 00:00, so rows of the same day hold equal values in DATA.
    e.field(QStringLiteral("DATA")).setValue(QDateTime(QDate::currentDate(), QTime(0, 0)));
    e.field(QStringLiteral("SITUACAO")).setAsString(QStringLiteral("1"));
    e.field(QStringLiteral("A_ALA")).setValue(0);
}

void TCad_CPS::EscalaMedicaBeforePost()
{
    // The key is written at each post, not at the insert, so the row goes to the attendance
    // current at the moment of saving.
    priv->EscalaMedica->field(QStringLiteral("CODIGOCPS")).setValue(Dados->CPS1->field(QStringLiteral("CODIGOCPS")).value());
}

// Accepts a physician only if registered, not inactive and not barred from this agreement, and
// fills A_NOME along the way. The steps rely on refuse not returning: after a failed next, for
// instance, there is no row to read the name from.
void TCad_CPS::EscalaMedicaA_MEDICOSValidate(db::Field& campo)
{
    db::DataSet& e = *priv->EscalaMedica;
    TDados& d = *Dados;
    db::Statement medico(*d.conexoes().Fatura, d.conexoes().TransFatura);
    medico.setSql(QStringLiteral("SELECT A_NOME, ATIVO FROM MEDICOS WHERE A_MEDICOS = :A_MEDICOS"));
    medico.param(QStringLiteral("A_MEDICOS")).setValue(campo.value());
    medico.execute();
    if (!medico.next())
        ui::Dialogs::refuse(ui::Warning, QStringLiteral("Profissional não Cadastrado"));
    const QString nome = medico.value(0).toString();
    const QString ativo = medico.value(1).toString();
    medico.close();
    // Only an exact "N" refuses; a null or any other value passes.
    if (ativo == QLatin1String("N"))
        ui::Dialogs::refuse(ui::Warning, QStringLiteral("Profissional encontra-se Inativo"));
    db::Field& nomeCampo = e.field(QStringLiteral("A_NOME"));
    nomeCampo.setValue(nome);
    db::Statement restricao(*d.conexoes().Fatura, d.conexoes().TransFatura);
    restricao.setSql(QStringLiteral("SELECT TIPO FROM MEDICOREST WHERE A_MEDICOS = :A_MEDICOS AND CONVENIO = :CONVENIO "
                                    "ORDER BY INDICE"));
    restricao.param(QStringLiteral("A_MEDICOS")).setValue(campo.value());
    restricao.param(QStringLiteral("CONVENIO")).setValue(d.CPS1->field(QStringLiteral("CONVENIO")).value());
    restricao.execute();
    // The lowest INDICE decides. If its TIPO is 2 and the attendance's CODIGOPLA is 2 the
    // physician is refused; with CODIGOPLA 3 he is accepted, as he is when there is no restriction
    // row.
    if (restricao.next()) {
        const QVariant tipo = restricao.value(0);
        restricao.close();
        // The null test is needed because toInt turns a null TIPO into 0, which would match a
        // CODIGOPLA of 0.
        if (!tipo.isNull() && tipo.toInt() == d.CPS1->field(QStringLiteral("CODIGOPLA")).asInteger()) {
            // The name was filled in above, so it is taken back before refusing.
            nomeCampo.clear();
            ui::Dialogs::refuse(ui::Warning,
                                QStringLiteral("Profissional não pode realizar esse tipo de atendimento nesse Convênio"));
        }
    }
}

void TCad_CPS::GridMedAcompanhanteEditButtonClick()
{
    db::DataSet& e = *priv->EscalaMedica;
    if (!e.active())
        e.open();
    // The search window is reused if it exists and created otherwise.
    TConsultaMedicos& busca = ConsultaMedicos ? *ConsultaMedicos : *CriaConsultaMedicos();
    // 0 stands for no physician yet and is passed on as an empty text, so the search does not
    // start from a code "0".
    const int atual = e.isEmpty() ? 0 : e.field(QStringLiteral("A_MEDICOS")).asInteger();
    busca.setA_MEDICOS(atual != 0 ? QString::number(atual) : QString());
    // Only a result of 1 means a choice was made; anything else leaves the row as it was, not even
    // put into edit.
    if (busca.Show() != 1)
        return;
    // A row being inserted or edited keeps its state; only a browsed one has to enter edit before
    // the code is written.
    if (e.state() == db::State::Browse)
        e.edit();
    e.field(QStringLiteral("A_MEDICOS")).setValue(busca.A_MEDICOS().toInt());
}

void TCad_CPS::DBMemo7Exit()
{
    // Serves both memos. Passing through one without changing anything leaves the row in browse,
    // and then nothing is posted.
    if (WS_UNIDADE::editando(*priv->EscalaMedica))
        priv->EscalaMedica->post();
}

// ---------------------------------------------------------------- audit, lock date, bed history

void TCad_CPS::TabSheet8Show()
{
    // The panel and the loader are both optional; without either of them the tab stays as it is.
    if (priv->QuadroAuditoria && Ganchos_CadCPS().CarregaAuditoria)
        Ganchos_CadCPS().CarregaAuditoria(priv->QuadroAuditoria, Dados->CPS1->field(QStringLiteral("CODIGOCPS")).asInteger());
}

void TCad_CPS::SpeedButton53Click()
{
    // Stored with the time at 00:00, so the lock date is a plain day.
    Dados->CPS1->field(QStringLiteral("TRAVADIA")).setValue(QDateTime(QDate::currentDate(), QTime(0, 0)));
}

void TCad_CPS::SpeedButton54Click()
{
    Dados->CPS1->field(QStringLiteral("TRAVADIA")).clear();
}

void TCad_CPS::Inter4KAfterInsert()
{
    db::DataSet& i = *priv->Inter4K;
    // The clock is read once, so the four values below agree even when the insert falls on the
    // turn of a day.
    const QDateTime agora = QDateTime::currentDateTime();
    i.field(QStringLiteral("DATA")).setValue(QDateTime(agora.date(), QTime(0, 0)));
    // A time alone is stored on 30 December 1899, day zero of Delphi dates. An insert on 10 March
    // at 14:35 gives DATA 10 March 00:00 and HORA 30/12/1899 14:35, while DATA1 and DATA2 take the
    // full moment.
    i.field(QStringLiteral("HORA")).setValue(QDateTime(QDate(1899, 12, 30), agora.time()));
    i.field(QStringLiteral("CODIGO")).setValue(Dados->UsuarioLogado());
    i.field(QStringLiteral("DATA1")).setValue(agora);
    i.field(QStringLiteral("DATA2")).setValue(agora);
}

void TCad_CPS::Inter4KAfterPost()
{
    db::DataSet& i = *priv->Inter4K;
    // The key is kept before the close, which loses the current row; after the commit and the new
    // opening, locate brings the user back to the row just saved.
    const QVariant chave = i.field(QStringLiteral("INTER4NO")).value();
    Dados->conexoes().TransFatura->commitWork();
    i.close();
    i.open();
    i.locate(QStringLiteral("INTER4NO"), chave);
}
