/*
 * Builds the search dialog in code, reads its controls into a plain criteria record and runs the
 * resulting search on the shared data set Dados->CPSPesquisa. A search goes from FiltrarClick
 * through Criterios to extrato::MontaFiltroCPS, whose two SQL lines and values are put into that
 * data set before it is opened. The dialog ends accepted only when the search found rows; an empty
 * result takes the same way out as a cancelled filter. Plan and professional each have a code box
 * and a list, which the handlers here keep in step in both directions.
 */
#include "billing/extratos/xFiltroCPS.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/xRotinasTexto.h"
#include "data/ArquivosFiltro.h"
#include "data/consulta/pickers/xConsultaConvenio.h"
#include "data/consulta/xConsulta.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/Param.h"
#include "platform/db/SqlText.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"

namespace {

QCheckBox* marca(const char* texto, QWidget* pai, bool marcado = false)
{
    auto* c = new QCheckBox(QString::fromUtf8(texto), pai);
    c->setChecked(marcado);
    return c;
}

QDateEdit* seletorData(QWidget* pai, const QDate& d)
{
    auto* e = new QDateEdit(d, pai);
    e->setCalendarPopup(true);
    e->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    return e;
}

ui::DBLookupComboBox* lista(QWidget* pai, db::DataSource* fonte, const char* chave, const char* mostra)
{
    auto* c = new ui::DBLookupComboBox(pai);
    // Without a source, as when Dados or TabFiltro is null at construction, the box is still
    // created but gets no list, so the rest of the dialog can use the pointer.
    if (fonte)
        c->setList(fonte, QString::fromLatin1(chave), QString::fromLatin1(mostra));
    return c;
}

// A tick that enables the controls it governs.
void governa(QCheckBox* caixa, std::initializer_list<QWidget*> controles)
{
    // The present state is applied by hand because toggled fires only on a change: cbAtendimento
    // starts ticked and its dates stay enabled, cbFatura starts clear and its dates go grey.
    for (QWidget* w : controles)
        w->setEnabled(caixa->isChecked());
    // The handler keeps its own copy of the controls, since the storage behind an initializer_list
    // is gone once the call ends.
    QObject::connect(caixa, &QCheckBox::toggled, caixa, [controles = QList<QWidget*>(controles)](bool ligado) {
        for (QWidget* w : controles)
            w->setEnabled(ligado);
    });
}

}  // namespace

// Searches the direct children only, so a dialog belonging to a widget nested inside the owner is
// not taken for this one. A new dialog is made a child of the owner and is deleted with it, so the
// reference must not outlive the owner.
TFiltroCPS& TFiltroCPS::De(QWidget& dono)
{
    if (auto* f = dono.findChild<TFiltroCPS*>(QStringLiteral("FiltroCPS"), Qt::FindDirectChildrenOnly))
        return *f;
    return *new TFiltroCPS(&dono);
}

TFiltroCPS::TFiltroCPS(QWidget* parent) : QDialog(parent)
{
    // De looks the dialog up by this name; if the two strings differed, each call would create
    // another dialog and the earlier choices would be lost.
    setObjectName(QStringLiteral("FiltroCPS"));
    setWindowTitle(QStringLiteral("Filtrar Atendimento"));
    setWindowFlag(Qt::Window);
    const QDate hoje = QDate::currentDate();
    // addMonths falls back to the last day of a shorter month, so on 31 March the periods start at
    // the end of February.
    const QDate mesPassado = hoje.addMonths(-1);

    auto* topo = new QLabel(QStringLiteral("Irá exibir somente os atendimentos que atendam os critérios abaixos"), this);
    topo->setObjectName(QStringLiteral("PanelTopo"));
    topo->setAutoFillBackground(true);
    if (Dados) {
        QPalette p = topo->palette();
        p.setColor(QPalette::Window, Dados->CorTitulo);
        topo->setPalette(p);
    }

    cbConvenio = marca("Todos ", this, true);
    edConvenio1 = new QLineEdit(this);
    w_Convenio = lista(this, TabFiltro ? TabFiltro->xConvenio1 : nullptr, "CONVENIO", "A_NOME");
    w_Guia = new QLineEdit(this);
    EdFatura = new QLineEdit(this);
    edMedico = new QLineEdit(this);
    w_Medico = lista(this, Dados ? Dados->xPesquisaMed : nullptr, "A_MEDICOS", "A_NOME");
    cbAtendimento = marca("Atendimento", this, true);
    Atendimento1 = seletorData(this, mesPassado);
    Atendimento2 = seletorData(this, hoje);
    cbFatura = marca("Fatura", this);
    Fatura1 = seletorData(this, mesPassado);
    Fatura2 = seletorData(this, hoje);
    cbSaida = marca("Saida", this);
    Saida1 = seletorData(this, mesPassado);
    Saida2 = seletorData(this, hoje);
    cbTipo = marca("Tipo", this);
    w_TipoAtende = lista(this, Dados ? Dados->xTipoAtend : nullptr, "TIPO", "DESCRICAO");
    cbSituacao = marca("Situação", this);
    cbxSituacao = new QComboBox(this);
    // The order is part of the search: Criterios passes the position and MontaFiltroCPS compares
    // it, as text, with CPS1.A_SITUACAO. Normal is '0' and Credenciado is '4', the value that
    // "Somente Cobrança Própria" excludes, so an entry must not be moved or inserted before
    // another.
    cbxSituacao->addItems({QStringLiteral("Normal"), QStringLiteral("Pendente"), QStringLiteral("A Faturar"),
                           QStringLiteral("Fat. Online"), QStringLiteral("Credenciado")});
    cbUsuario = marca("Somente do Usuário", this);
    cbAberto = marca("Somente CPS abertos", this);
    cbFechado = marca("Somente CPS fechados", this);
    cbPropria = marca("Somente Cobrança Própria", this);
    cbConferencia = marca("Somente CPS sem Conferência", this);
    cbCID = marca("Somente CPS sem CID ou Especialidade ou Cód. Principal", this);
    cbAUTORIZACAO = marca("Somente CPS sem Autorização", this);
    CheckBox1 = marca("Especialidade", this);
    w_Especialidade = lista(this, Dados ? Dados->xEspecialidade : nullptr, "CODESP", "NOME");
    dayHospital = marca("Somente Day Hospital", this);
    cbDepto = marca("Depto", this);
    w_Depto = lista(this, Dados ? Dados->xDepto : nullptr, "DEPTO", "NOME");
    cbCPSNulo = marca("Somente CPS sem Lançamento AMB/EMG", this);
    Procedimento1 = new QLineEdit(this);
    Procedimento2 = new QLineEdit(this);
    cb10digitos = marca("10 digitos", this);
    cbCPS = marca("CPS", this);
    w_CPS = new QLineEdit(this);
    cbListaCPS = marca("Exibir listagem CPS", this);
    Filtrar = new QPushButton(QStringLiteral("&Filtrar"), this);
    CancelarFiltro = new QPushButton(QStringLiteral("Cancelar Filtro"), this);
    Fechar = new QPushButton(QStringLiteral("Fechar"), this);

    // This tick works the other way round from governa: ticked means all plans, so the plan
    // controls are disabled. It was ticked before the connection below exists, hence the starting
    // state set here.
    w_Convenio->setEnabled(false);
    edConvenio1->setEnabled(false);
    connect(cbConvenio, &QCheckBox::toggled, this, [this](bool todos) {
        w_Convenio->setEnabled(!todos);
        edConvenio1->setEnabled(!todos);
    });
    governa(cbAtendimento, {Atendimento1, Atendimento2});
    governa(cbFatura, {Fatura1, Fatura2});
    governa(cbSaida, {Saida1, Saida2});
    w_Especialidade->setVisible(false);
    connect(CheckBox1, &QCheckBox::toggled, w_Especialidade, &QWidget::setVisible);
    w_Depto->setVisible(false);
    connect(cbDepto, &QCheckBox::toggled, w_Depto, &QWidget::setVisible);
    w_CPS->setVisible(false);
    connect(cbCPS, &QCheckBox::toggled, w_CPS, &QWidget::setVisible);
    // Open and closed exclude each other, though both may be off. Clearing the other tick fires
    // its handler with false, which does nothing, so the two do not call each other in a loop.
    connect(cbAberto, &QCheckBox::toggled, this, [this](bool ligado) {
        if (ligado)
            cbFechado->setChecked(false);
    });
    connect(cbFechado, &QCheckBox::toggled, this, [this](bool ligado) {
        if (ligado)
            cbAberto->setChecked(false);
    });
    // activated fires on a choice by the user and not on setCurrentIndex, so the handlers that
    // move the list from the code box do not come back here.
    connect(w_Convenio, &QComboBox::activated, this,
            [this] { edConvenio1->setText(w_Convenio->keyValue().toString()); });
    connect(w_Medico, &QComboBox::activated, this, [this] { edMedico->setText(w_Medico->keyValue().toString()); });
    // Text that is not a number, or an empty box, converts to 0, so key 0 is what gets looked up.
    connect(edConvenio1, &QLineEdit::editingFinished, this,
            [this] { w_Convenio->setCurrentIndex(w_Convenio->rowOfKey(edConvenio1->text().trimmed().toInt())); });
    connect(edMedico, &QLineEdit::editingFinished, this, [this] {
        const QString t = edMedico->text().trimmed();
        // Here an empty box clears the selection instead of looking up key 0, so that Criterios
        // does not pick up the key of an earlier choice.
        w_Medico->setCurrentIndex(t.isEmpty() ? -1 : w_Medico->rowOfKey(t.toInt()));
    });
    edConvenio1->installEventFilter(this);
    edMedico->installEventFilter(this);
    connect(cb10digitos, &QCheckBox::toggled, this, &TFiltroCPS::mascaras);
    // cb10digitos starts clear and fires no signal, so the first call gives both procedure boxes
    // their eight-digit mask.
    mascaras();
    connect(Filtrar, &QPushButton::clicked, this, &TFiltroCPS::FiltrarClick);
    connect(CancelarFiltro, &QPushButton::clicked, this, &TFiltroCPS::CancelarFiltroClick);
    connect(Fechar, &QPushButton::clicked, this, &QDialog::reject);

    auto* g = new QGridLayout;
    int l = 0;
    // Places up to three controls in the current grid row and moves on to the next; l is captured
    // by reference, so the order of the calls is the order on screen.
    auto linha = [&](QWidget* a, QWidget* b = nullptr, QWidget* c = nullptr) {
        g->addWidget(a, l, 0);
        if (b)
            g->addWidget(b, l, 1);
        if (c)
            g->addWidget(c, l, 2);
        ++l;
    };
    linha(cbConvenio, edConvenio1, w_Convenio);
    linha(new QLabel(QStringLiteral("n° da Guia"), this), w_Guia);
    linha(new QLabel(QStringLiteral("Número da Fatura"), this), EdFatura);
    linha(new QLabel(QStringLiteral("Médico Resp."), this), edMedico, w_Medico);
    linha(cbAtendimento, Atendimento1, Atendimento2);
    linha(cbFatura, Fatura1, Fatura2);
    linha(cbSaida, Saida1, Saida2);
    linha(cbTipo, w_TipoAtende);
    linha(cbSituacao, cbxSituacao);
    linha(CheckBox1, w_Especialidade);
    linha(cbDepto, w_Depto);
    linha(new QLabel(QStringLiteral("Procedimetos"), this), Procedimento1, Procedimento2);
    linha(cb10digitos);
    linha(cbCPS, w_CPS);
    for (QCheckBox* c : {cbUsuario, cbAberto, cbFechado, cbPropria, cbConferencia, cbCID, cbAUTORIZACAO, dayHospital,
                         cbCPSNulo, cbListaCPS})
        linha(c);
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(Filtrar);
    botoes->addWidget(CancelarFiltro);
    botoes->addWidget(Fechar);
    auto* v = new QVBoxLayout(this);
    v->addWidget(topo);
    v->addLayout(g);
    v->addLayout(botoes);

    // A data set that is already active is left as it is.
    if (TabFiltro && TabFiltro->Convenio1 && !TabFiltro->Convenio1->active())
        TabFiltro->Convenio1->open();
}

void TFiltroCPS::mascaras()
{
    const QString mascara = cb10digitos->isChecked() ? QStringLiteral("99.99.99.999.9;_") : QStringLiteral("99.99.999.9;_");
    for (QLineEdit* e : {Procedimento1, Procedimento2}) {
        const QString digitos = SoDigitos(e->text());
        e->setInputMask(mascara);
        e->setText(digitos);
    }
}

// Runs each time the dialog is shown, not only at creation, because the dialog is reused. The plan
// list is set again from its code box, while the type list moves to the current record of
// Dados->TipoAtend when there is one, replacing the type chosen before.
void TFiltroCPS::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (Dados && Dados->Depto && !Dados->Depto->active())
        Dados->Depto->open();
    w_Convenio->setCurrentIndex(w_Convenio->rowOfKey(edConvenio1->text().trimmed().toInt()));
    if (Dados && Dados->TipoAtend && Dados->TipoAtend->active() && !Dados->TipoAtend->isEmpty())
        w_TipoAtende->setCurrentIndex(w_TipoAtende->rowOfKey(Dados->TipoAtend->field(QStringLiteral("TIPO")).value()));
}

// Copies the controls without judging them: dates and keys are read even when their tick is off,
// and the tick travels beside them as a flag for MontaFiltroCPS to decide on.
extrato::CriteriosFiltroCPS TFiltroCPS::Criterios() const
{
    extrato::CriteriosFiltroCPS c;
    c.todosConvenios = cbConvenio->isChecked();
    c.convenio = edConvenio1->text();
    c.guia = w_Guia->text();
    c.fatura = EdFatura->text();
    c.medico = edMedico->text();
    c.medicoChave = w_Medico->keyValue();
    // With no valid key in the list, the typed code is bound instead, so a professional can be
    // searched by code without being selected in the list.
    if (!c.medicoChave.isValid())
        c.medicoChave = edMedico->text().trimmed();
    c.atendimento = cbAtendimento->isChecked();
    c.atendimento1 = Atendimento1->date();
    c.atendimento2 = Atendimento2->date();
    c.porFatura = cbFatura->isChecked();
    c.fatura1 = Fatura1->date();
    c.fatura2 = Fatura2->date();
    c.saida = cbSaida->isChecked();
    c.saida1 = Saida1->date();
    c.saida2 = Saida2->date();
    c.tipo = cbTipo->isChecked();
    c.tipoChave = w_TipoAtende->keyValue();
    c.situacao = cbSituacao->isChecked();
    c.situacaoIndice = cbxSituacao->currentIndex();
    c.somenteUsuario = cbUsuario->isChecked();
    c.usuario = Dados ? Dados->UsuarioLogado() : 0;
    c.abertos = cbAberto->isChecked();
    c.fechados = cbFechado->isChecked();
    c.propria = cbPropria->isChecked();
    c.semConferencia = cbConferencia->isChecked();
    c.semCID = cbCID->isChecked();
    c.semAutorizacao = cbAUTORIZACAO->isChecked();
    c.especialidade = CheckBox1->isChecked();
    c.especialidadeChave = w_Especialidade->keyValue();
    c.dayHospital = dayHospital->isChecked();
    c.depto = cbDepto->isChecked();
    c.deptoChave = w_Depto->keyValue();
    c.semLancamento = cbCPSNulo->isChecked();
    c.procedimento1 = Procedimento1->text();
    c.procedimento2 = Procedimento2->text();
    c.dezDigitos = cb10digitos->isChecked();
    c.porCPS = cbCPS->isChecked();
    c.listaCPS = w_CPS->text();
    return c;
}

void TFiltroCPS::FiltrarClick()
{
    const extrato::ConsultaFiltroCPS consulta = extrato::MontaFiltroCPS(Criterios());
    // The data set has not been touched yet, so a wrong number leaves the previous result in place
    // and the dialog open for correction.
    if (!consulta.erro.isEmpty()) {
        ui::Dialogs::error(consulta.erro);
        return;
    }
    db::DataSet& lista = *Dados->CPSPesquisa;
    lista.close();
    lista.sql().setLine(2, consulta.linha2);
    lista.sql().setLine(3, consulta.linha3);
    for (auto it = consulta.valores.cbegin(); it != consulta.valores.cend(); ++it)
        lista.param(it.key()).setValue(it.value());
    lista.open();
    if (lista.isEmpty()) {
        ui::Dialogs::warning(QStringLiteral("Nenhum Registro Encontrado"));
        // Closes the empty result and removes its conditions, so the caller sees a rejected dialog
        // and no leftover filter.
        CancelarFiltroClick();
        return;
    }
    accept();
}

void TFiltroCPS::CancelarFiltroClick()
{
    // setChecked fires toggled, so this also disables the plan controls, and the ticks cleared
    // below disable their dates. cbAtendimento goes off although it starts on: the next search has
    // no attendance period until it is ticked again.
    cbConvenio->setChecked(true);
    for (QCheckBox* c : {cbAtendimento, cbFatura, cbSaida, cbTipo})
        c->setChecked(false);
    if (Dados && Dados->CPSPesquisa) {
        Dados->CPSPesquisa->close();
        Dados->CPSPesquisa->sql().setLine(3, QString());
    }
    reject();
}

bool TFiltroCPS::eventFilter(QObject* alvo, QEvent* evento)
{
    if (evento->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(evento)->key() == Qt::Key_F1 &&
        (alvo == edConvenio1 || alvo == edMedico)) {
        // The lookup runs inside ui::guard because an exception must not pass through Qt's event
        // dispatch. Returning true afterwards consumes F1, so the box does not handle it as well.
        ui::guard([this, alvo] { alvo == edConvenio1 ? edConvenio1F1() : edMedicoF1(); })();
        return true;
    }
    return QDialog::eventFilter(alvo, evento);
}

void TFiltroCPS::edConvenio1F1()
{
    TConsultaConvenio& consulta = *CriaConsultaConvenio(this);
    // Any result other than 1 leaves box and list as they were.
    if (consulta.Show() != 1)
        return;
    const int plano = consulta.CodigoConv();
    edConvenio1->setText(QString::number(plano));
    // setText does not fire editingFinished, so the list has to be moved here too.
    w_Convenio->setCurrentIndex(w_Convenio->rowOfKey(plano));
}

void TFiltroCPS::edMedicoF1()
{
    // An existing global Consulta is reused and one is created only when there is none, so its
    // caption is set again before each showing.
    TConsulta& consulta = Consulta ? *Consulta : *CriaConsulta(this);
    consulta.Label3->setText(QStringLiteral("Medicos"));
    if (consulta.ShowMedicos() != 1)
        return;
    const int medico = consulta.A_Medicos();
    edMedico->setText(QString::number(medico));
    w_Medico->setCurrentIndex(w_Medico->rowOfKey(medico));
}
