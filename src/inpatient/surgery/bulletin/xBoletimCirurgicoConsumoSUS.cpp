// "Consumo SUS": the surgery's consumption posted into the attendance's own account (the
// items of the attendance record: procedures in Dados->CPS2, materials and drugs in
// Dados->CPS3), as SUS and ambulatory billing use it. The shared datasets' rules stamp,
// validate and price every item; the bulletin adds the lookups, the keys, the kits, the
// audit and the repair of missing procedure codes.
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLocale>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <utility>

#include "core/xMostraAuditoria.h"
#include "core/xParametros.h"
#include "core/xRotinasGrade.h"
#include "data/consulta/pickers/xConsultaCID.h"
#include "data/consulta/pickers/xConsultaMedicos.h"
#include "data/consulta/xConsulta.h"
#include "data/consulta/xConsultaProc.h"
#include "data/xAuditoriaItem.h"
#include "data/xDados.h"
#include "inpatient/surgery/bulletin/xBoletimCirurgico.h"
#include "inpatient/surgery/bulletin/xItensBoletim.h"
#include "inpatient/surgery/bulletin/xGanchosBoletim.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/Statement.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Modal.h"
#include "registry/xPesquisa.h"

namespace {
namespace WS_UNIDADE {

using itensboletim::Botao;
using itensboletim::Coluna;
using itensboletim::Editando;
using itensboletim::EmEdicao;
using itensboletim::Texto;

// The professional lookup of an account item: the one chosen is written into the item.
void MedicoDoItem(QWidget* dono, db::DataSet& item)
{
    TConsultaMedicos* consulta = CriaConsultaMedicos(dono);
    // A result of 1 means a professional was chosen; with anything else the item is neither put
    // into edit nor changed.
    if (consulta->Show() != 1)
        return;
    EmEdicao(item);
    item.field(QStringLiteral("A_MEDICOS")).setAsString(consulta->A_MEDICOS());
}

// A letter A-Z typed in a cell: the lookup's first key; empty for another key.
QString Letra(const QKeyEvent* tecla)
{
    // Combinations with Ctrl or Alt are shortcuts, not text, and must not open a lookup.
    if (tecla->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return {};
    // Qt gives the same key code with and without Shift, while the text follows the case; the
    // conversion makes "a" and "A" both start the lookup with "A".
    if (tecla->key() >= Qt::Key_A && tecla->key() <= Qt::Key_Z)
        return tecla->text().toUpper();
    return {};
}

// A character that counts for the SUS group: the digits of both keyboards and the letters.
bool ContaNoGrupo(const QKeyEvent* tecla)
{
    // Qt uses the same codes for the digits of the keypad and tells them apart by a modifier, so
    // one range covers both keyboards. Tab, arrows and the like fall outside and are not counted.
    const int k = tecla->key();
    return (k >= Qt::Key_0 && k <= Qt::Key_9) || (k >= Qt::Key_A && k <= Qt::Key_Z);
}

}  // namespace WS_UNIDADE
}  // namespace

// Builds the SUS tab once, before ConsumoSUSMostrado opens any data. TabConsumoSUS must already
// exist. Here the buttons stand below both pages and serve whichever is in front, unlike the other
// consumption tab, where each page has its own.
void TBoletimCirurgico::CriaConsumoSUS()
{
    namespace x = WS_UNIDADE;
    PageConsumoSUS = new QTabWidget(TabConsumoSUS);
    (new QVBoxLayout(TabConsumoSUS))->addWidget(PageConsumoSUS);
    TabProcedimentoSUS = new QWidget(PageConsumoSUS);
    TabMatMedSUS = new QWidget(PageConsumoSUS);
    PageConsumoSUS->addTab(TabProcedimentoSUS, QStringLiteral("Honor. e Taxas"));
    PageConsumoSUS->setTabToolTip(0, QStringLiteral("Conta Amb/Emerg."));
    PageConsumoSUS->addTab(TabMatMedSUS, QStringLiteral("Mat/Med."));
    PageConsumoSUS->setTabToolTip(1, QStringLiteral("Material e Medicamento"));

    GridProcedimento = new ui::DBGrid(Dados->xCPS2, TabProcedimentoSUS);
    GridProcedimento->setObjectName(QStringLiteral("GridProcedimento"));
    for (const char* c : {"DATA", "HORA", "DATASAIDA", "HORASAIDA"})
        x::Coluna(GridProcedimento, QString::fromLatin1(c));
    x::Coluna(GridProcedimento, QStringLiteral("VIA")).pickList = {
        QStringLiteral("0-Unica(100%)"), QStringLiteral("1-Via diferente (70%)"), QStringLiteral("2-Mesma via (50%)")};
    // GRUPOSUS must stay directly to the left of CODIGOAMB: GridProcedimentoKeyUp moves exactly
    // one column to the right once the group is typed.
    x::Coluna(GridProcedimento, QStringLiteral("GRUPOSUS"), QStringLiteral(" "), true);
    x::Coluna(GridProcedimento, QStringLiteral("CODIGOAMB"), QStringLiteral("Codigo"), true);
    x::Coluna(GridProcedimento, QStringLiteral("NOMEPROCEDIMENTO")).readOnly = true;
    x::Coluna(GridProcedimento, QStringLiteral("A_MEDICOS"), {}, true);
    x::Coluna(GridProcedimento, QStringLiteral("A_NOME")).readOnly = true;
    x::Coluna(GridProcedimento, QStringLiteral("QUANTIDADE"));
    x::Coluna(GridProcedimento, QStringLiteral("VALOR"));
    for (const char* c : {"ESPECIALIDADE", "CID", "CLASSIFICACAO"})
        x::Coluna(GridProcedimento, QString::fromLatin1(c), {}, true);
    x::Coluna(GridProcedimento, QStringLiteral("APRESENTACAO"));
    x::Coluna(GridProcedimento, QStringLiteral("TRATAMENTO"), {}, true);
    // These fields are given columns but kept hidden, and EnterNaGrade leaves hidden columns out
    // when it looks for the next one to type in.
    for (const auto& [campo, titulo] : {std::pair{"UNIDADENEGOCIO", ""}, std::pair{"SUSTIPOATO", "Tipo Atend"},
                                        std::pair{"A_SITUACAO", ""}, std::pair{"CREMEBSOL", "Parceiro"},
                                        std::pair{"MATERIAL", ""}, std::pair{"SUSCNPJ", "Fornecedor"},
                                        std::pair{"SUSNOTA", "Nota fiscal"}})
        x::Coluna(GridProcedimento, QString::fromLatin1(campo), QString::fromUtf8(titulo)).visible = false;

    GridMatMed = new ui::DBGrid(Dados->xCPS3, TabMatMedSUS);
    GridMatMed->setObjectName(QStringLiteral("GridMatMed"));
    GridMatMed->setSelectionMode(QAbstractItemView::ExtendedSelection);
    x::Coluna(GridMatMed, QStringLiteral("CODIGOMM"), {}, true);
    x::Coluna(GridMatMed, QStringLiteral("A_NOME")).readOnly = true;
    for (const char* c : {"DATA", "HORA", "QUANTIDADE"})
        x::Coluna(GridMatMed, QString::fromLatin1(c));
    // With UNITARIO read-only, Enter goes from QUANTIDADE to TOTAL and from there to A_MEDICOS.
    // The columns after that are read-only or hidden, so, if the fields themselves are writable,
    // arriving at A_MEDICOS posts the item.
    x::Coluna(GridMatMed, QStringLiteral("UNITARIO")).readOnly = true;
    x::Coluna(GridMatMed, QStringLiteral("TOTAL"));
    x::Coluna(GridMatMed, QStringLiteral("A_MEDICOS"), {}, true);
    x::Coluna(GridMatMed, QStringLiteral("NOMEMEDICO")).readOnly = true;
    x::Coluna(GridMatMed, QStringLiteral("PACOTE"), QStringLiteral("Pacote")).readOnly = true;
    x::Coluna(GridMatMed, QStringLiteral("UNIDADENEGOCIO")).visible = false;
    x::Coluna(GridMatMed, QStringLiteral("CUSTO")).visible = false;
    PintaLinhaGrid(*GridProcedimento);
    PintaLinhaGrid(*GridMatMed);

    // The parent is the whole tab, not one page. The handlers for insert, delete and audit ask
    // PageConsumoSUS which page is in front and pick the dataset from that.
    SpeedButton29 = x::Botao(QStringLiteral("Incluir Item (INS)"), TabConsumoSUS);
    SpeedButton28 = x::Botao(QStringLiteral("Kit de Procedimento (Ctrl + Ins)"), TabConsumoSUS);
    SpeedButton27 = x::Botao(QStringLiteral("Excluir Item"), TabConsumoSUS);
    SpeedButton20 = x::Botao(QStringLiteral("Auditoria de Procedimento Conta"), TabConsumoSUS);
    (new QVBoxLayout(TabProcedimentoSUS))->addWidget(GridProcedimento);
    (new QVBoxLayout(TabMatMedSUS))->addWidget(GridMatMed);
    // The cast relies on the QVBoxLayout given to this tab at the top of the method. If that
    // layout changes type, this line has to change with it.
    auto* h = static_cast<QVBoxLayout*>(TabConsumoSUS->layout());
    auto* barra = new QHBoxLayout;
    for (QPushButton* b : {SpeedButton29, SpeedButton28, SpeedButton27, SpeedButton20})
        barra->addWidget(b);
    barra->addStretch();
    h->addLayout(barra);
    connect(SpeedButton29, &QPushButton::clicked, this, [this] { SpeedButton29Click(); });
    connect(SpeedButton28, &QPushButton::clicked, this, [this] { SpeedButton28Click(); });
    connect(SpeedButton27, &QPushButton::clicked, this, [this] { SpeedButton27Click(); });
    connect(SpeedButton20, &QPushButton::clicked, this, [this] { SpeedButton20Click(); });

    GridProcedimento->onEllipsis = [this](ui::DBGrid&, const QString& campo) { GridProcedimentoEditButtonClick(campo); };
    GridMatMed->onEllipsis = [this](ui::DBGrid&, const QString& campo) { GridMatMedEditButtonClick(campo); };
    // Leaving and entering a column are both derived from the move of the current cell. The
    // connection belongs to the selection model the grid has now; giving the grid another model
    // would replace it and silence both handlers.
    connect(GridProcedimento->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& atual, const QModelIndex& anterior) {
                // Moving up or down within one column also raises this signal, but it is not a
                // column exit and must not trigger the duplicate check.
                if (atual.column() == anterior.column())
                    return;
                // On the first move there is no previous cell and its column is -1; the null test
                // is there for a position without a column.
                if (const ui::GridColumn* c = GridProcedimento->gridModel()->column(anterior.column()))
                    GridProcedimentoColExit(c->fieldName);
                // Runs after the exit of the old column and reads the selected field of the grid,
                // which should by now be the new one.
                GridProcedimentoColEnter();
            });
    GridProcedimento->installEventFilter(this);
    GridMatMed->installEventFilter(this);
}

// The bulletin stays open while the main window picks other patients, which moves the
// shared header and with it the items its grids show: the account is put back on the
// bulletin's attendance before it is shown or written.
bool TBoletimCirurgico::ContaNoProprioAtendimento()
{
    db::DataSet& cps1 = *Dados->CPS1;
    // The order of the tests matters: the key is read only once the header is known to be open and
    // to have a record.
    const auto noProprio = [&] {
        return cps1.active() && !cps1.isEmpty() && cps1.field(QStringLiteral("CODIGOCPS")).asInteger() == pacienteatual_;
    };
    // One return serves two cases. Without an attendance (0 or less) the answer is false and the
    // header isn't touched; with the header already on the right one it is true.
    if (pacienteatual_ <= 0 || noProprio())
        return pacienteatual_ > 0;
    // A header not in browse state may hold changes that another window has not finished. It is
    // left where it is, the user is told, and the caller must stop.
    if (cps1.state() != db::State::Browse) {
        ui::Dialogs::warning(QStringLiteral("Atendimento em edição em outra janela. Conclua-o antes de lançar na conta do boletim"));
        return false;
    }
    Dados->PosicionaNaChave(cps1, pacienteatual_);
    // Tested again and not assumed, since the attendance may not have been found by its key.
    return noProprio();
}

void TBoletimCirurgico::ConsumoSUSMostrado()
{
    // The header comes first: the items are opened only once it stands on the bulletin's
    // attendance.
    if (!ContaNoProprioAtendimento())
        return;
    for (db::DataSet* ds : {Dados->CPS2, Dados->CPS3})
        if (!ds->active())
            ds->open();
    GridProcedimento->setTitleColor(Dados->CorDBGridTit);
    GridMatMed->setTitleColor(Dados->CorDBGridTit);
}

// Handles both the press and the release of a key, told apart by solta; true means the key was
// used. The kit runs on release, the group is counted on release, and everything else happens on
// the press.
bool TBoletimCirurgico::ConsumoSUSTecla(ui::DBGrid& grade, QKeyEvent* tecla, bool solta)
{
    namespace x = WS_UNIDADE;
    const bool procedimentos = &grade == GridProcedimento;
    db::DataSet& ds = procedimentos ? *Dados->CPS2 : *Dados->CPS3;
    const int k = tecla->key();
    const db::Field* f = grade.selectedField();
    // With no field under the cursor the name is empty and matches none of the columns tested
    // below.
    const QString campo = f ? f->fieldName() : QString();
    if (solta) {
        // The kit is inserted only while the items are being browsed, so it can't start in the
        // middle of an item being typed.
        if (k == Qt::Key_Insert && (tecla->modifiers() & Qt::ControlModifier) && ds.state() == db::State::Browse) {
            InsereKitConta(procedimentos);
            return true;
        }
        // The character goes into the cell on the press, so by the release the editor already
        // holds it and the group can be committed. The result is still false, leaving the release
        // to its normal course.
        if (procedimentos && campo == QLatin1String("GRUPOSUS"))
            GridProcedimentoKeyUp(tecla);
        return false;
    }
    if (k == Qt::Key_Insert && (tecla->modifiers() & Qt::ControlModifier))
        return true;   // the kit runs when the key is released; the grid adds no item
    if (k == Qt::Key_Return || k == Qt::Key_Enter) {
        EnterNaGrade(grade);
        return true;
    }
    const QString letra = x::Letra(tecla);
    if (procedimentos) {
        // In these four columns a letter opens the lookup instead of being typed. CID is left out
        // on purpose of the test below: it answers to F1, while letters typed there go into the
        // cell.
        static const QStringList comLetra = {QStringLiteral("CODIGOAMB"), QStringLiteral("GRUPOSUS"),
                                             QStringLiteral("A_MEDICOS"), QStringLiteral("ESPECIALIDADE")};
        if ((k == Qt::Key_F1 && (comLetra.contains(campo) || campo == QLatin1String("CID")))
            || (!letra.isEmpty() && comLetra.contains(campo))) {
            // For F1 the letter is empty, and the lookup then opens without a first key.
            GridProcedimentoEditButtonClick(campo, letra);
            return true;
        }
        return false;
    }
    const bool chave = k == Qt::Key_F1 || k == Qt::Key_Space || !letra.isEmpty();
    // The professional can be looked up at any time, since MedicoDoItem puts the item into edit
    // itself. The product needs an item already in edit or insert. Digits match neither case and
    // are typed into the cell.
    if (chave && (campo == QLatin1String("A_MEDICOS") || (campo == QLatin1String("CODIGOMM") && x::Editando(ds)))) {
        GridMatMedEditButtonClick(campo, letra);
        return true;
    }
    return false;
}

// ---------------------------------------------------------------- lookups

void TBoletimCirurgico::GridProcedimentoEditButtonClick(const QString& campo, const QString& tecla)
{
    if (!ContaNoProprioAtendimento())
        return;
    namespace x = WS_UNIDADE;
    db::DataSet& item = *Dados->CPS2;
    // A closed dataset is opened here, whereas the lookups of the other consumption tab give up in
    // that case.
    if (!item.active())
        item.open();
    // Group and code share one lookup, because a chosen procedure sets both, along with the
    // service key.
    if (campo == QLatin1String("CODIGOAMB") || campo == QLatin1String("GRUPOSUS")) {
        Dados->Convenio->locate(QStringLiteral("CONVENIO"), Dados->CPS1->field(QStringLiteral("CONVENIO")).value());
        TConsultaProc* consulta = CriaConsultaProc(this);
        consulta->TeclaInicial = tecla;
        const QString codigo = x::Texto(item.field(QStringLiteral("CODIGOAMB"))).trimmed();
        // An item that has a code starts the lookup on it. Without a code, and with no letter
        // typed, a new item is begun if the dataset is only browsing; an item already being
        // inserted is kept. The new item remains even if the lookup is then cancelled.
        if (!codigo.isEmpty())
            consulta->PreparaCodigoInicial(codigo);
        else if (tecla.isEmpty() && item.state() == db::State::Browse)
            item.append();
        if (consulta->ShowModalParts() != 1)
            return;
        const int servico = consulta->CodigoServ();
        const QString escolhido = consulta->CodigoAMB();
        db::Statement st(*Dados->conexoes().Fatura, Dados->conexoes().TransFatura);
        // The group is read from SERVICOS by the key of the chosen service, as only the key and
        // the code are taken from the lookup.
        st.setSql(QStringLiteral("SELECT GRUPOSUS FROM SERVICOS WHERE CODIGOSERV = :CODIGOSERV"));
        st.param(QStringLiteral("CODIGOSERV")).setValue(servico);
        st.execute();
        // If the service isn't found the group becomes empty and is still written, so the item
        // doesn't keep the group of the procedure it had before.
        const QString grupo = st.next() ? st.value(0).toString().trimmed() : QString();
        st.close();
        x::EmEdicao(item);
        item.field(QStringLiteral("CODIGOSERV")).setAsInteger(servico);
        item.field(QStringLiteral("GRUPOSUS")).setAsString(grupo);
        // The code is written last, so that anything reacting to its change finds the service and
        // the group of the same procedure already in the item.
        item.field(QStringLiteral("CODIGOAMB")).setAsString(escolhido);
    } else if (campo == QLatin1String("A_MEDICOS")) {
        x::MedicoDoItem(this, item);
    } else if (campo == QLatin1String("ESPECIALIDADE")) {
        TConsulta* consulta = CriaConsulta(this);
        consulta->TeclaInicial = tecla;
        consulta->Label3->setText(QStringLiteral("Especialidades do Profissional"));
        if (consulta->ShowEspecialidadeMed() != 1)
            return;
        x::EmEdicao(item);
        item.field(QStringLiteral("ESPECIALIDADE")).setAsString(consulta->Especialidade());
    } else if (campo == QLatin1String("CID")) {
        TConsultaCID* consulta = CriaConsultaCID(this);
        consulta->usuario = QString::number(Dados->UsuarioLogado());
        if (consulta->ShowCid10() != 1)
            return;
        x::EmEdicao(item);
        item.field(QStringLiteral("CID")).setAsString(consulta->CID10().trimmed());
    } else if (campo == QLatin1String("CLASSIFICACAO")) {
        TPesquisa* pesquisa = CriaPesquisa(this);
        // Group and code are joined without a separator: group "04" and code "05030010" are passed
        // as "0405030010". Both are trimmed so that no blank ends up in the middle.
        pesquisa->Load(2, x::Texto(item.field(QStringLiteral("GRUPOSUS"))).trimmed()
                              + x::Texto(item.field(QStringLiteral("CODIGOAMB"))).trimmed());
        if (ui::Modal::exec(*pesquisa) != 1)
            return;
        x::EmEdicao(item);
        // The number is padded with zeros to three places, so 7 is stored as "007" and 45 as
        // "045"; a longer number would not be cut.
        item.field(QStringLiteral("CLASSIFICACAO")).setAsString(QStringLiteral("%1").arg(pesquisa->Codigo(), 3, 10, QLatin1Char('0')));
    } else if (campo == QLatin1String("TRATAMENTO")) {
        TConsulta* consulta = CriaConsulta(this);
        consulta->Label3->setText(QStringLiteral("Tratamento"));
        if (consulta->ShowTratamento() != 1)
            return;
        x::EmEdicao(item);
        item.field(QStringLiteral("TRATAMENTO")).setAsInteger(consulta->Tratamento());
    }
}

void TBoletimCirurgico::GridMatMedEditButtonClick(const QString& campo, const QString& tecla)
{
    if (!ContaNoProprioAtendimento())
        return;
    namespace x = WS_UNIDADE;
    db::DataSet& item = *Dados->CPS3;
    if (!item.active())
        item.open();
    if (campo == QLatin1String("CODIGOMM")) {
        if (!GanchosBoletim().EscolheMatMed)
            return;
        // The picker receives the product now in the item and the letter that opened it, which is
        // empty when it was opened by F1, Space or the cell's button.
        const int produto = GanchosBoletim().EscolheMatMed(this, item.field(QStringLiteral("CODIGOMM")).asInteger(), tecla);
        if (produto <= 0)
            return;
        x::EmEdicao(item);
        item.field(QStringLiteral("CODIGOMM")).setAsInteger(produto);
    } else if (campo == QLatin1String("A_MEDICOS")) {
        // The same routine serves the procedures grid. The typed letter only opens the lookup and
        // isn't handed on to it.
        x::MedicoDoItem(this, item);
    }
}

// ---------------------------------------------------------------- SUS group typing and the duplicate warning

void TBoletimCirurgico::GridProcedimentoColEnter()
{
    const db::Field* f = GridProcedimento->selectedField();
    // The count starts afresh on each entry. Otherwise the two characters of the previous group
    // would still be there and the first one typed would already move the cursor on.
    if (f && f->fieldName() == QLatin1String("GRUPOSUS"))
        letras.clear();
}

void TBoletimCirurgico::GridProcedimentoKeyUp(QKeyEvent* tecla)
{
    // Outside edit and insert nothing is being typed into the group, so browsing with the keyboard
    // must not build up letters.
    if (!WS_UNIDADE::Editando(*Dados->CPS2) || !WS_UNIDADE::ContaNoGrupo(tecla))
        return;
    letras += tecla->text();
    // For a group such as "03", the "0" makes one character and the cursor stays; the "3" makes
    // two, and the code below commits the cell and moves to CODIGOAMB.
    if (letras.size() < 2)
        return;
    // As a Tab would: the typed group is written and the cursor goes to the code.
    GridProcedimento->commitPendingEdit();
    GridProcedimento->setSelectedIndex(GridProcedimento->selectedIndex() + 1);
}

// The same code posted earlier in this attendance. The item being inserted is not stored
// yet, so any stored row of the attendance with that code is an earlier posting.
void TBoletimCirurgico::GridProcedimentoColExit(const QString& coluna)
{
    db::DataSet& item = *Dados->CPS2;
    // Limited to items being inserted: one in edit is already stored and the query would find the
    // item itself.
    if (coluna != QLatin1String("CODIGOAMB") || item.state() != db::State::Insert)
        return;
    // The warning is off by default and runs only if the parameter comes back as "S", so without
    // that setting no query is made on leaving the column.
    QString aviso = QStringLiteral("N");
    BuscaParametro(QStringLiteral("AvisoDuplicaProced"), aviso);
    if (aviso.trimmed() != QLatin1String("S"))
        return;
    const QString codigo = WS_UNIDADE::Texto(item.field(QStringLiteral("CODIGOAMB"))).trimmed();
    if (codigo.isEmpty())
        return;
    db::Statement st(*Dados->conexoes().Fatura, Dados->conexoes().TransFatura);
    // One row is enough, since only the existence of an earlier posting matters. The table is
    // asked, and not the open dataset, so the cursor of the item being inserted doesn't move.
    st.setSql(QStringLiteral("SELECT FIRST 1 INDICE FROM CPS2 WHERE CODIGOCPS2 = :CODIGOCPS AND CODIGOAMB = :CODIGOAMB"));
    st.param(QStringLiteral("CODIGOCPS")).setValue(Dados->CPS1->field(QStringLiteral("CODIGOCPS")).value());
    st.param(QStringLiteral("CODIGOAMB")).setValue(codigo);
    st.execute();
    const bool achou = st.next();
    st.close();
    // This only informs. The item keeps its code and can still be posted, as the same procedure
    // may be charged more than once.
    if (achou)
        ui::Dialogs::message(ui::Information, QStringLiteral("O Código ") + codigo + QStringLiteral(" já foi lançado anteriormente"),
                             {ui::Button::Ok}, ui::Button::None, QStringLiteral("Código já lançado"));
}

// ---------------------------------------------------------------- buttons

void TBoletimCirurgico::SpeedButton29Click()
{
    if (!ContaNoProprioAtendimento())
        return;
    // The check above also passes when the header is on the right attendance but in edit, so its
    // state is tested separately before an item is added under it.
    if (Dados->CPS1->state() != db::State::Browse)
        return;
    const bool materiais = PageConsumoSUS->currentWidget() == TabMatMedSUS;
    db::DataSet& ds = materiais ? *Dados->CPS3 : *Dados->CPS2;
    if (!ds.active())
        ds.open();
    ds.append();
    (materiais ? GridMatMed : GridProcedimento)->setFocus();
}

void TBoletimCirurgico::SpeedButton27Click()
{
    if (!ContaNoProprioAtendimento())
        return;
    const bool materiais = PageConsumoSUS->currentWidget() == TabMatMedSUS;
    db::DataSet& ds = materiais ? *Dados->CPS3 : *Dados->CPS2;
    const QString campo = materiais ? QStringLiteral("CODIGOMM") : QStringLiteral("CODIGOAMB");
    // A row without a code is not offered for deletion. For materials, a code of 0 counts as
    // missing too, since it is not blank as text.
    if (!ds.active() || ds.isEmpty() || WS_UNIDADE::Texto(ds.field(campo)).trimmed().isEmpty()
        || (materiais && ds.field(campo).asInteger() == 0))
        return;
    const QString pergunta = materiais ? QStringLiteral("Excluir Mat/Med?") : QStringLiteral("Excluir Procedimento?");
    if (ui::Dialogs::message(ui::Confirmation, pergunta, {ui::Button::Yes, ui::Button::No}) == ui::Button::No)
        return;
    ds.remove();
}

void TBoletimCirurgico::SpeedButton20Click()
{
    if (!ContaNoProprioAtendimento())
        return;
    namespace x = WS_UNIDADE;
    const bool materiais = PageConsumoSUS->currentWidget() == TabMatMedSUS;
    db::DataSet& ds = materiais ? *Dados->CPS3 : *Dados->CPS2;
    if (!ds.active() || ds.isEmpty())
        return;
    // Reads from the dataset of the page in front, so the same field names serve procedures and
    // materials alike.
    auto t = [&](const char* c) { return x::Texto(ds.field(QString::fromLatin1(c))); };
    // Materials have an audit window of their own, which also takes SAIDA. The code repair and the
    // cost below concern procedures, so this branch ends here.
    if (materiais) {
        MostraAuditoriaItem(*Dados, {t("USER1"), t("USER2"), t("DATA1"), t("DATA2"), t("IP"), t("VERSAO"), t("IP1"),
                                     t("VERSAO1"), ds.field(QStringLiteral("SAIDA")).asInteger()});
        return;
    }
    MostraAuditoria(t("USER1"), t("USER2"), t("DATA1"), t("DATA2"), t("IP"), t("VERSAO"), t("IP1"), t("VERSAO1"));
    // Runs once the audit call has returned and must leave the cursor on the same item, because
    // the cost read next is meant to be that of the audited one.
    CorrigeCodigos();
    const double custo = Dados->CPS2->field(QStringLiteral("CO")).asFloat();
    // Nothing is shown for a cost of zero or less. The amount is written the Brazilian way: 1234.5
    // appears as 1.234,50.
    if (custo > 0)
        ui::Dialogs::warning(QStringLiteral("Custo Operacional:") + QLocale(QLocale::Portuguese, QLocale::Brazil).toString(custo, 'f', 2));
}

// Goes through the loaded procedures and gives those with a blank code the one SERVICOS holds for
// their service, then reloads the dataset and returns to the item where it began.
void TBoletimCirurgico::CorrigeCodigos()
{
    db::DataSet& item = *Dados->CPS2;
    if (!item.active())
        return;
    // The key is kept, not the position, because the loop moves the cursor and the reopening
    // rebuilds the rows.
    const QVariant atual = item.field(QStringLiteral("INDICE")).value();
    // Keeps the grid from following the cursor through every row. Each call must be matched by
    // enableControls, which is why the loop sits inside a try block.
    item.disableControls();
    try {
        for (item.first(); !item.eof(); item.next()) {
            if (!WS_UNIDADE::Texto(item.field(QStringLiteral("CODIGOAMB"))).trimmed().isEmpty())
                continue;
            db::Statement st(*Dados->conexoes().Fatura, Dados->conexoes().TransFatura);
            st.setSql(QStringLiteral("SELECT A_CODAMB FROM SERVICOS WHERE CODIGOSERV = :CODIGOSERV"));
            st.param(QStringLiteral("CODIGOSERV")).setValue(item.field(QStringLiteral("CODIGOSERV")).value());
            st.execute();
            // A service that isn't in SERVICOS leaves the item as it was, and the loop carries on
            // with the next.
            if (!st.next())
                continue;
            const QString codigo = st.value(0).toString();
            st.close();
            // Written straight to the table by INDICE, so the item is not put into edit while the
            // loop walks over the dataset. The loaded rows therefore still show the blank code
            // until the reopening below.
            Dados->ExecutaSQL(QStringLiteral("UPDATE CPS2 SET CODIGOAMB = :CODIGOAMB WHERE INDICE = :INDICE"),
                              {{QStringLiteral("CODIGOAMB"), codigo}, {QStringLiteral("INDICE"), item.field(QStringLiteral("INDICE")).value()}});
        }
    } catch (...) {
        // An error must not leave the grids detached from their data, so the controls are enabled
        // before it is passed on to the caller.
        item.enableControls();
        throw;
    }
    item.enableControls();
    // Brings in the codes just written; the cursor is then put back by key, which
    // SpeedButton20Click depends on.
    item.reopen();
    item.locate(QStringLiteral("INDICE"), atual);
}
