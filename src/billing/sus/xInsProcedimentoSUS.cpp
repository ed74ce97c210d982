/*
 * Builds a modal entry form for one procedure performed by a team and turns it into account items
 * in dados_.CPS2. Lookup dialogs fill Equipe, whose profissional field decides who takes part,
 * while an event filter runs the field checks when the focus leaves and opens the professional
 * lookup on F1. Confirming calls posta once per chosen member, in team order, then clears the
 * entry and accepts the dialog. Competence, code and quantity are shared by the whole team, so the
 * items posted together differ in professional and degree of participation.
 */
#include "billing/sus/xInsProcedimentoSUS.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "billing/xSaidaDoCampo.h"
#include "core/xRotinasTexto.h"
#include "data/consulta/xConsulta.h"
#include "data/consulta/xConsultaProc.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"

// Indexed by the same 0-based member number as Equipe and the group titles, so the three must keep
// one order. The fourth entry is "6", not "4", so the degree can't be computed from the index.
const std::array<const char*, TInsProcedimentoSUS::kMembros> TInsProcedimentoSUS::kGrau = {"1", "2", "3", "6"};

namespace {

// Read-only blocks typing but not setText, so the lookups can still fill the field. It also still
// takes the focus and receives keys, which F1 on w_CNS depends on.
QLineEdit* somenteLeitura(QWidget* dono)
{
    auto* e = new QLineEdit(dono);
    e->setReadOnly(true);
    return e;
}

}  // namespace

TInsProcedimentoSUS::TInsProcedimentoSUS(TDados& dados, QWidget* dono) : QDialog(dono), dados_(dados)
{
    setObjectName(QStringLiteral("InsProcedimentoSUS"));
    setWindowTitle(QStringLiteral("Inclusão de Procedimento SUS"));
    auto* l = new QVBoxLayout(this);

    auto* painel = new QWidget(this);
    painel->setAutoFillBackground(true);
    QPalette cor = painel->palette();
    cor.setColor(QPalette::Window, dados.CorTitulo);
    painel->setPalette(cor);
    auto* topo = new QGridLayout(painel);
    w_Competencia = new QLineEdit(this);
    w_Competencia->setObjectName(QStringLiteral("w_Competencia"));
    w_Competencia->setInputMask(QStringLiteral("99/9999;_"));
    w_Quantidade = new QLineEdit(QStringLiteral("1"), this);
    w_Quantidade->setObjectName(QStringLiteral("w_Quantidade"));
    // The parent is w_Quantidade, so the validator is destroyed together with the field it serves.
    w_Quantidade->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), w_Quantidade));
    w_Codigoamb = new QLineEdit(this);
    w_Codigoamb->setObjectName(QStringLiteral("w_Codigoamb"));
    w_Codigoamb->setInputMask(QStringLiteral("99.99.99.999-9;_"));
    SB1 = new QPushButton(QStringLiteral("Busca Cod. Principal"), this);
    SB1->setObjectName(QStringLiteral("SB1"));
    w_Procedimento = new QLabel(this);
    w_Procedimento->setObjectName(QStringLiteral("w_Procedimento"));
    topo->addWidget(new QLabel(QStringLiteral("Competência"), this), 0, 0);
    topo->addWidget(w_Competencia, 1, 0);
    topo->addWidget(new QLabel(QStringLiteral("Quantidade"), this), 0, 1);
    topo->addWidget(w_Quantidade, 1, 1);
    topo->addWidget(new QLabel(QStringLiteral("Código"), this), 0, 2);
    topo->addWidget(w_Codigoamb, 1, 2);
    topo->addWidget(SB1, 1, 3);
    topo->addWidget(w_Procedimento, 2, 0, 1, 4);
    l->addWidget(painel);

    const QString titulos[kMembros] = {QStringLiteral(" Cirurgião "), QStringLiteral(" 1º Auxiliar "),
                                       QStringLiteral(" 2º Auxiliar "), QStringLiteral(" Anestesia ")};
    // Creates the widgets that Equipe points to. CNSExit, the lookups and limpaEntrada use those
    // pointers without a null check, so every member must be built here.
    for (int m = 0; m < kMembros; ++m)
        l->addWidget(montaMembro(m, titulos[m]));

    auto* servico = new QGroupBox(QStringLiteral(" Serviço/Classificação "), this);
    auto* sl = new QHBoxLayout(servico);
    sl->addWidget(new QComboBox(servico));
    sl->addWidget(new QComboBox(servico));
    servico->hide();
    l->addWidget(servico);

    auto* botoes = new QHBoxLayout;
    Gravar = new QPushButton(QStringLiteral("Confirmar"), this);
    Gravar->setObjectName(QStringLiteral("Gravar"));
    Cancelar = new QPushButton(QStringLiteral("Fechar"), this);
    Cancelar->setObjectName(QStringLiteral("Cancelar"));
    for (QPushButton* b : {Gravar, Cancelar}) {
        // With auto-default off, neither button can become the dialog's default, so Enter pressed
        // in an entry field does not confirm or close the form.
        b->setAutoDefault(false);
        botoes->addWidget(b);
    }
    l->addLayout(botoes);

    // The w_CNS fields get the same filter in montaMembro. A new field needs both the filter and a
    // branch in eventFilter before its check runs.
    for (QWidget* w : {static_cast<QWidget*>(w_Competencia), static_cast<QWidget*>(w_Codigoamb)})
        w->installEventFilter(this);
    // Qt does not support exceptions leaving a slot, so handlers that reach the database run
    // inside ui::guarded. CancelarClick only rejects the dialog and goes without it.
    connect(SB1, &QPushButton::clicked, this, [this] { ui::guarded([this] { SB1Click(); }); });
    connect(Gravar, &QPushButton::clicked, this, [this] { ui::guarded([this] { GravarClick(); }); });
    connect(Cancelar, &QPushButton::clicked, this, [this] { CancelarClick(); });
}

// Builds one member's group, stores its widgets in Equipe[membro] and returns the group for the
// caller to place in the layout. Object names count from 1 while the index counts from 0, so
// Equipe[0].w_CNS is named "w_CNS1".
QGroupBox* TInsProcedimentoSUS::montaMembro(int membro, const QString& titulo)
{
    Membro& e = Equipe[membro];
    const QString n = QString::number(membro + 1);
    e.grupo = new QGroupBox(titulo, this);
    auto* g = new QGridLayout(e.grupo);
    e.w_CNS = somenteLeitura(e.grupo);
    e.w_CNS->setObjectName(QStringLiteral("w_CNS") + n);
    e.w_CBO = somenteLeitura(e.grupo);
    e.w_CBO->setObjectName(QStringLiteral("w_CBO") + n);
    e.W_CNES = somenteLeitura(e.grupo);
    e.W_CNES->setObjectName(QStringLiteral("W_CNES") + n);
    e.w_TipoDoc = new QComboBox(e.grupo);
    e.w_TipoDoc->setObjectName(QStringLiteral("w_TipoDoc") + n);
    e.w_TipoDoc->addItems({QStringLiteral("CPF/CNS-PROF"), QStringLiteral("CNES PROPRIO"), QStringLiteral("CNES TERCEIROS")});
    // Index 1 is "CNES PROPRIO", which agrees with BuscaProfissional copying the professional's
    // CNES into w_Documento.
    e.w_TipoDoc->setCurrentIndex(1);
    e.w_Documento = somenteLeitura(e.grupo);
    e.w_Documento->setObjectName(QStringLiteral("w_Documento") + n);
    e.Medico = new QLabel(e.grupo);
    e.Medico->setObjectName(QStringLiteral("Medico") + n);
    e.BuscaMedico = new QPushButton(QStringLiteral("..."), e.grupo);
    e.BuscaCBO = new QPushButton(QStringLiteral("..."), e.grupo);
    g->addWidget(new QLabel(QStringLiteral("CPF:"), e.grupo), 0, 0);
    g->addWidget(e.w_CNS, 0, 1);
    g->addWidget(e.BuscaMedico, 0, 2);
    g->addWidget(new QLabel(QStringLiteral("CBO:"), e.grupo), 0, 3);
    g->addWidget(e.w_CBO, 0, 4);
    g->addWidget(e.BuscaCBO, 0, 5);
    g->addWidget(new QLabel(QStringLiteral("CNES:"), e.grupo), 0, 6);
    g->addWidget(e.W_CNES, 0, 7);
    g->addWidget(new QLabel(QStringLiteral("Tipo do Documento"), e.grupo), 1, 0);
    g->addWidget(e.w_TipoDoc, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Documento"), e.grupo), 1, 3);
    g->addWidget(e.w_Documento, 1, 4);
    g->addWidget(e.Medico, 1, 6, 1, 2);
    e.w_CNS->installEventFilter(this);
    // membro is captured by value because the lambda runs long after this call has returned; a
    // reference would dangle.
    connect(e.BuscaMedico, &QPushButton::clicked, this, [this, membro] { ui::guarded([this, membro] { BuscaProfissional(membro); }); });
    connect(e.BuscaCBO, &QPushButton::clicked, this, [this, membro] { ui::guarded([this, membro] { BuscaCBOClick(membro); }); });
    return e.grupo;
}

// Month first, then year: "05/2024" gives "052024". CompetenciaExit cuts it by position, and posta
// stores it in this order.
QString TInsProcedimentoSUS::Competencia() const
{
    return SoDigitos(w_Competencia->text());
}

QString TInsProcedimentoSUS::Codigo() const
{
    return SoDigitos(w_Codigoamb->text());
}

// The focus is set at each show and not in the constructor, because the dialog outlives a single
// entry and would otherwise reopen on the field last used.
void TInsProcedimentoSUS::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    w_Competencia->setFocus();
}

// Focus-out events are checked and then passed on to the base class, so the field still finishes
// its own handling. F1 on a w_CNS is consumed by returning true, which keeps it from also reaching
// the widget.
bool TInsProcedimentoSUS::eventFilter(QObject* watched, QEvent* event)
{
    // The type test must stay first, since it makes the cast to QFocusEvent valid. The isVisible
    // test keeps a focus loss on a hidden dialog from raising a message.
    if (event->type() == QEvent::FocusOut && isVisible() && SaiuDoCampo(*static_cast<QFocusEvent*>(event))) {
        if (watched == w_Competencia)
            ui::guarded([this] { CompetenciaExit(); });
        else if (watched == w_Codigoamb)
            ui::guarded([this] { CodigoambExit(); });
        else
            for (int m = 0; m < kMembros; ++m)
                if (watched == Equipe[m].w_CNS)
                    ui::guarded([this, m] { CNSExit(m); });
    }
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1)
        for (int m = 0; m < kMembros; ++m)
            if (watched == Equipe[m].w_CNS) {
                ui::guarded([this, m] { BuscaProfissional(m); });
                return true;
            }
    return QDialog::eventFilter(watched, event);
}

// Compares text, not numbers; for two-digit months and four-digit years both give the same order.
// "13/2024" is refused by the month before the year is looked at, and an empty entry is also
// refused there because "" sorts before "01".
bool TInsProcedimentoSUS::CompetenciaExit()
{
    const QString texto = Competencia();
    const QString mes = texto.left(2);
    const QString ano = texto.mid(2, 4);
    QString recusa;
    if (mes < QLatin1String("01") || mes > QLatin1String("12"))
        recusa = QStringLiteral("Permitido para o mês apenas de 01 até 12");
    else if (ano < QLatin1String("2012") || ano > QLatin1String("2050"))
        recusa = QStringLiteral("Permitido para o ano de 2012 até 2050");
    if (recusa.isEmpty())
        return true;
    ui::Dialogs::information(recusa);
    w_Competencia->setFocus();
    return false;
}

// Finds the typed code among the services of the current plan's two tables, TABHON and TABTAXA,
// and shows its name. When several rows match, the first by A_NOME wins. When none does, the user
// is warned and both the code and the name shown stay as they were.
void TInsProcedimentoSUS::CodigoambExit()
{
    const QString codigo = Codigo();
    db::DataSet& plano = *dados_.Convenio;
    const TDados::Conexoes& c = dados_.conexoes();
    db::Statement consulta(*c.Fatura, c.TransFatura);
    // The IS NULL test is needed because in SQL a null ATIVO makes ATIVO <> 'N' unknown, which
    // would drop services that never had the flag set.
    consulta.setSql(QStringLiteral(
        "SELECT FIRST 15 GRUPOSUS, A_CODAMB, A_NOME FROM SERVICOS "
        "WHERE A_CODAMB = :CODAMB AND GRUPOSUS = :GRUPOSUS AND (TABELA = :TABHON OR TABELA = :TABTAXA) "
        "AND (ATIVO <> 'N' OR ATIVO IS NULL) ORDER BY A_NOME"));
    consulta.param(QStringLiteral("CODAMB")).setValue(codigo.mid(2, 8));
    consulta.param(QStringLiteral("GRUPOSUS")).setValue(codigo.left(2));
    consulta.param(QStringLiteral("TABHON")).setValue(plano.field(QStringLiteral("TABHON")).value());
    consulta.param(QStringLiteral("TABTAXA")).setValue(plano.field(QStringLiteral("TABTAXA")).value());
    consulta.execute();
    if (!consulta.next()) {
        ui::Dialogs::warning(QStringLiteral("Procedimento Inativo/Inexistente."));
        return;
    }
    w_Codigoamb->setText(consulta.value(0).toString().trimmed() + consulta.value(1).toString().trimmed());
    w_Procedimento->setText(consulta.value(2).toString());
}

// Texts of up to 14 characters pass unchecked, which lets a CPF through even when punctuated, as
// in 000.000.000-00. A longer text, such as a 15-digit health card number, must satisfy
// validaMatricaSUS or the focus returns to the field.
bool TInsProcedimentoSUS::CNSExit(int membro)
{
    QLineEdit* cns = Equipe[membro].w_CNS;
    const QString texto = cns->text();
    if (texto.trimmed().isEmpty() || texto.size() <= 14 || dados_.validaMatricaSUS(texto))
        return true;
    ui::Dialogs::warning(QStringLiteral("ATENÇÃO!Número do Cartão de Saúde Invalido"));
    cns->setFocus();
    return false;
}

// Created on first use and owned by this dialog through Qt parenting. The professional and CBO
// lookups share the instance, so whatever one of them sets on it is still there for the other.
TConsulta& TInsProcedimentoSUS::consulta()
{
    if (!consulta_)
        consulta_ = new TConsulta(this);
    return *consulta_;
}

// The search dialog yields just a service key, so the row is read again by CODIGOSERV to get
// group, code and name. A cancelled search or a missing row leaves the fields untouched.
void TInsProcedimentoSUS::SB1Click()
{
    if (!consultaProc_)
        consultaProc_ = new TConsultaProc(this);
    if (consultaProc_->ShowModalParts() != 1)
        return;
    const TDados::Conexoes& c = dados_.conexoes();
    db::Statement linha(*c.Fatura, c.TransFatura);
    linha.setSql(QStringLiteral("SELECT GRUPOSUS, A_CODAMB, A_NOME FROM SERVICOS WHERE CODIGOSERV = :CODIGOSERV"));
    linha.param(QStringLiteral("CODIGOSERV")).setValue(consultaProc_->CodigoServ());
    linha.execute();
    if (!linha.next())
        return;
    w_Codigoamb->setText(linha.value(0).toString().trimmed() + linha.value(1).toString().trimmed());
    w_Procedimento->setText(linha.value(2).toString());
}

// Lets the user pick a professional and copies the chosen row into the member's group. Every early
// return comes before the first assignment, so a cancelled or rejected choice keeps the member's
// previous professional intact.
void TInsProcedimentoSUS::BuscaProfissional(int membro)
{
    TConsulta& c = consulta();
    c.TeclaInicial.clear();
    c.Label3->setText(QStringLiteral("Medicos"));
    c.ExibirCPFMedico = true;
    const int escolha = c.ShowModalParts();
    // Put back before the result is examined, so that the early returns below can't leave the
    // shared dialog with the option switched on.
    c.ExibirCPFMedico = false;
    if (escolha != 1)
        return;
    db::DataSet* lista = c.listaMostrada();
    if (!lista || !lista->active() || lista->isEmpty())
        return;
    const int codigo = lista->field(QStringLiteral("A_MEDICOS")).asInteger();
    // Without a health card number the professional cannot be billed to SUS.
    if (codigo <= 0 || lista->field(QStringLiteral("SUS")).asString().trimmed().isEmpty())
        return;
    Membro& e = Equipe[membro];
    e.w_CNS->setText(lista->field(QStringLiteral("A_CPF")).asString());
    e.w_CBO->setText(lista->field(QStringLiteral("CBOSUS")).asString());
    e.W_CNES->setText(lista->field(QStringLiteral("CNES")).asString());
    e.w_Documento->setText(lista->field(QStringLiteral("CNES")).asString());
    e.Medico->setText(lista->field(QStringLiteral("A_NOME")).asString());
    // A positive number here is what makes GravarClick post an item for this member; the texts
    // above play no part in that decision.
    e.profissional = codigo;
}

// Replaces the CBO that came with the professional. Choosing a professional again afterwards
// overwrites it, so this lookup has to come second.
void TInsProcedimentoSUS::BuscaCBOClick(int membro)
{
    TConsulta& c = consulta();
    if (c.ShowCBOSUS() != 1 || c.CBOSUS() <= 0)
        return;
    Equipe[membro].w_CBO->setText(c.CodigoCBOSUS().trimmed());
}

// Appends and posts one item for the member. An exception on the way leaves the dataset in the
// state it had reached, and GravarClick relies on that to know whether to cancel.
void TInsProcedimentoSUS::posta(int membro)
{
    db::DataSet& item = *dados_.CPS2;
    const QString codigo = Codigo();
    item.append();
    // The group comes before the code: the code's validation prices the item by both.
    item.field(QStringLiteral("GRUPOSUS")).setValue(codigo.left(2));
    item.field(QStringLiteral("CODIGOAMB")).setValue(codigo.mid(2, 8));
    item.field(QStringLiteral("GRUPOSUS1")).setValue(codigo.left(2));
    item.field(QStringLiteral("CODIGOAMB1")).setValue(codigo.mid(2, 8));
    item.field(QStringLiteral("QUANTIDADE")).setText(w_Quantidade->text());
    item.field(QStringLiteral("AIH_APRES")).setValue(Competencia());
    item.field(QStringLiteral("A_MEDICOS")).setValue(Equipe[membro].profissional);
    item.field(QStringLiteral("GRAUPARTICIPACAO")).setValue(QString::fromLatin1(kGrau[membro]));
    item.post();
}

// Posts the members in order and stops posting at the first failure. If the first auxiliary fails,
// the surgeon's item stays, and the first auxiliary and any later members chosen are named in the
// warning.
void TInsProcedimentoSUS::GravarClick()
{
    setResult(QDialog::Accepted);
    QStringList naoLancados;
    for (int m = 0; m < kMembros; ++m) {
        if (Equipe[m].profissional <= 0)
            continue;
        if (!naoLancados.isEmpty()) {
            naoLancados << Equipe[m].Medico->text();
            continue;
        }
        // A refused item does not stay pending in the account, and the rest of the team
        // waits for the user rather than being posted without the member before them.
        if (!ui::guarded([this, m] { posta(m); })) {
            // The failure may have come while no record was open, so cancel is called only when an
            // insert or edit is pending.
            db::DataSet& item = *dados_.CPS2;
            if (item.state() == db::State::Insert || item.state() == db::State::Edit)
                item.cancel();
            naoLancados << Equipe[m].Medico->text();
        }
    }
    // The names in naoLancados are already copies of the label texts, so clearing the labels here
    // does not empty the warning below.
    limpaEntrada();
    if (!naoLancados.isEmpty())
        ui::Dialogs::warning(QStringLiteral("Procedimento não lançado para: ") + naoLancados.join(QStringLiteral(", ")));
    accept();
}

// Competence and document type are kept for the next procedure. Resetting profissional matters
// most: with the old number left in place, the next confirmation would post the previous team
// again.
void TInsProcedimentoSUS::limpaEntrada()
{
    w_Quantidade->setText(QStringLiteral("1"));
    w_Codigoamb->clear();
    w_Procedimento->clear();
    for (Membro& e : Equipe) {
        for (QLineEdit* campo : {e.w_CNS, e.w_CBO, e.W_CNES, e.w_Documento})
            campo->clear();
        e.Medico->clear();
        e.profissional = 0;
    }
}

// Does not call limpaEntrada, so entries not yet confirmed are still there if the same dialog is
// shown again.
void TInsProcedimentoSUS::CancelarClick()
{
    reject();
}
