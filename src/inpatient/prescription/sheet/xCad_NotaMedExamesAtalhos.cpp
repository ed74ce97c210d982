// The ways of ordering exams besides typing a code: the procedure and material lookups,
// the kits, the selectable packages, the quick sets of BOTAOEXAME; the exam grid's
// leaving rule and interval panel, and the search of the lab results.
#include <QDate>
#include <QEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <memory>

#include "inpatient/prescription/xCodigosReferenciaPacote.h"
#include "core/xOrientacaoProcedimento.h"
#include "core/xParametros.h"
#include "core/xRotinasGrade.h"
#include "data/agenda/xAgendaComum.h"
#include "data/consulta/xConsulta.h"
#include "data/consulta/xConsultaProc.h"
#include "core/xRotinasTexto.h"
#include "data/xDados.h"
#include "inpatient/prescription/sheet/xCad_NotaMed_p.h"
#include "inpatient/prescription/xGanchosNotaMed.h"
#include "inpatient/prescription/xPacote_Seleciona.h"
#include "platform/db/EngineError.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/GridColumn.h"
#include "platform/ui/Modal.h"

namespace {
namespace WS_UNIDADE {

// Turns lookups, kits, selectable packages and quick sets into exam lines of NotaMed3. The single
// lookups write CODIGOAMB into the dataset themselves, while kits, packages and sets pass their
// codes one by one to PedeExame, and some of those loops end at the first false it returns. The
// CONVENIO is read from CPS1 for the attendance in the header, and the lookups position it before
// they open. LigaAtalhosExames connects the grid and the search boxes, so the grid and both result
// pages must exist by then. The lab search rewrites one line of the LAUDOSLAB query and opens it
// again.
int convenioDoAtendimento(TDados& d, int codigocps)
{
    return agenda::Valor(d, QStringLiteral("SELECT CONVENIO FROM CPS1 WHERE CODIGOCPS = :C"),
                         {{QStringLiteral("C"), codigocps}})
        .toInt();
}

// CODIGOPLA goes to TPacote_Seleciona beside the CONVENIO; a value that does not convert to a
// number comes back as 0.
int tipoDoAtendimento(TDados& d, int codigocps)
{
    return agenda::Valor(d, QStringLiteral("SELECT CODIGOPLA FROM CPS1 WHERE CODIGOCPS = :C"),
                         {{QStringLiteral("C"), codigocps}})
        .toInt();
}

// Leaving the exam grid posts or drops its pending row; entering the interval column
// shows the options panel.
class FiltroGradeExames : public QObject {
public:
    // The form is the QObject parent, so Qt deletes the filter with it and LigaAtalhosExames need
    // not keep the pointer.
    explicit FiltroGradeExames(TCad_NotaMed& form) : QObject(&form), form_(form) {}
    bool eventFilter(QObject* alvo, QEvent* evento) override
    {
        if (alvo != form_.GridExames())
            return false;
        // The focus branches fall through to return false, so the grid still does its own focus
        // work afterwards.
        if (evento->type() == QEvent::FocusOut) {
            form_.SaiDaGradeExames();
        } else if (evento->type() == QEvent::FocusIn) {
            // A header still being inserted is posted on entry, so exam lines have a saved header
            // to hang on. A header in edit is left alone.
            if (form_.NotaMed->state() == db::State::Insert)
                form_.NotaMed->post();
        } else if (evento->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(evento);
            // Returning true consumes the key; otherwise the grid would act on it as well.
            if (k->key() == Qt::Key_F1) {
                form_.BuscaNaGradeExames(true);
                return true;
            }
            // Insert without Ctrl is not caught here and reaches the grid as an ordinary key.
            if (k->key() == Qt::Key_Insert && (k->modifiers() & Qt::ControlModifier)) {
                form_.PacoteExameClick();
                return true;
            }
        }
        return false;
    }

private:
    TCad_NotaMed& form_;
};

}  // namespace WS_UNIDADE
}  // namespace

// ---------------------------------------------------------------- lookups

void TCad_NotaMed::IncluirExameClick()
{
    namespace x = WS_UNIDADE;
    TConsultaProc* consulta = CriaConsultaProc();
    agenda::PosicionaConvenio(dados_, x::convenioDoAtendimento(dados_, atendimentoDoCabecalho()));
    // Only a result of 1 counts as a choice. Every other result falls to the append at the end,
    // which leaves an empty row open for typing.
    if (consulta->ShowModalParts() == 1) {
        db::DataSet& n3 = *NotaMed3;
        // Only db::Abort is swallowed; other exceptions leave the method.
        try {
            n3.append();
            n3.field(QStringLiteral("CODIGOAMB")).setValue(consulta->CodigoAMB());
            n3.post();
        } catch (const db::Abort&) {
            // The refusing rule spoke; the row stays for correction.
        }
        return;
    }
    NotaMed3->append();
}

// The selected column decides the lookup: CODIGOAMB opens the procedures, MATERIAL the collection
// materials, and other columns do nothing. The chosen value stays in a pending row, as nothing is
// posted here.
void TCad_NotaMed::BuscaNaGradeExames(bool teclaF1)
{
    namespace x = WS_UNIDADE;
    const db::Field* campo = d_->GridExames->selectedField();
    if (!campo)
        return;
    db::DataSet& n3 = *NotaMed3;
    if (campo->fieldName() == QLatin1String("CODIGOAMB")) {
        TConsultaProc* consulta = CriaConsultaProc();
        // F1 starts the search without an initial key; the other way in keeps the key already held
        // in TeclaInicial.
        if (teclaF1)
            consulta->TeclaInicial.clear();
        agenda::PosicionaConvenio(dados_, x::convenioDoAtendimento(dados_, atendimentoDoCabecalho()));
        if (consulta->ShowModalParts() != 1)
            return;
        // A row in browse is put in edit and an empty dataset gets a new row. A row already in
        // insert or edit is written as it stands, so its other values survive.
        if (n3.state() == db::State::Browse)
            n3.isEmpty() ? n3.append() : n3.edit();
        n3.field(QStringLiteral("CODIGOAMB")).setValue(consulta->CodigoAMB());
        // CODIGOSERV is written only when the lookup was not opened by F1.
        if (!teclaF1)
            n3.field(QStringLiteral("CODIGOSERV")).setValue(consulta->CodigoServ());
    } else if (campo->fieldName() == QLatin1String("MATERIAL")) {
        TConsulta* consulta = CriaConsulta();
        // Label3 names the current use of the dialog; the kit searches write "Kits" into the same
        // label.
        consulta->Label3->setText(QStringLiteral("MatColeta"));
        if (consulta->ShowMatColeta() != 1)
            return;
        if (n3.state() == db::State::Browse)
            n3.isEmpty() ? n3.append() : n3.edit();
        n3.field(QStringLiteral("MATERIAL")).setValue(consulta->MatColeta());
    }
}

void TCad_NotaMed::SpeedButton18Click()
{
    // An inactive or empty dataset has no current code to ask about, so the click does nothing.
    if (NotaMed3->active() && !NotaMed3->isEmpty())
        OrientacaoProcedimento(NotaMed3->field(QStringLiteral("CODIGOAMB")).asString().trimmed());
}

// ---------------------------------------------------------------- kits and packages

void TCad_NotaMed::PacoteExameClick()
{
    namespace x = WS_UNIDADE;
    agenda::PosicionaConvenio(dados_, x::convenioDoAtendimento(dados_, atendimentoDoCabecalho()));
    TConsulta* consulta = CriaConsulta();
    consulta->Label3->setText(QStringLiteral("Kits"));
    consulta->edMedico->setVisible(false);
    consulta->Label5->setVisible(false);
    consulta->pnLanca->setVisible(true);
    consulta->meLanca->setText(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    // The entry panel goes away again on every way out.
    const std::unique_ptr<QFrame, void (*)(QFrame*)> painel(consulta->pnLanca, [](QFrame* p) { p->setVisible(false); });
    if (consulta->ShowKits() != 1)
        return;
    // A kit number of zero or less counts as no choice.
    const int kit = consulta->Pacote();
    if (kit <= 0)
        return;
    // The painel guard is still alive during this call, so pnLanca is hidden after the orders are
    // through, and also when one of them throws.
    LancaKitExames(kit, consulta->edKit->value());
}

// Orders the reference codes once, whatever the quantity, then the pacote3 and pacote4 lines once
// per unit. With quantity 2, three pacote3 lines and one pacote4 line, that makes 6 + 2 = 8
// requests besides the reference codes. A quantity of zero leaves only the reference codes.
void TCad_NotaMed::LancaKitExames(int kit, int quantidade)
{
    namespace x = WS_UNIDADE;
    const int convenio = x::convenioDoAtendimento(dados_, atendimentoDoCabecalho());
    const lancakit::Kit k = lancakit::LeKit(dados_, kit, convenio);
    const lancakit::Tabela tabela = lancakit::TabelaDoPlano(dados_, convenio);
    // A refused code is announced and the next one follows.
    for (const QString& codigo : CodigosReferenciaPacote(dados_, kit, k, tabela, ui::Warning))
        PedeExame(codigo);
    // The whole list repeats per unit, so codes A and B with quantity 2 go out as A, B, A, B. A
    // false from PedeExame does not stop this loop.
    for (int i = 0; i < quantidade; ++i)
        for (const lancakit::Linha& l : k.pacote3)
            PedeExame(l.codigo);
    // Here a false ends the method and drops the remaining lines and rounds. Nothing here undoes
    // what was ordered before it.
    for (int i = 0; i < quantidade; ++i)
        for (const lancakit::Linha& l : k.pacote4)
            if (!PedeExame(l.codigo, {}, {}, true))
                return;
}

void TCad_NotaMed::SpeedButton17Click()
{
    namespace x = WS_UNIDADE;
    // Read once, so that the type and the CONVENIO come from the same attendance.
    const int cps = atendimentoDoCabecalho();
    TPacote_Seleciona dialogo(dados_, x::tipoDoAtendimento(dados_, cps), x::convenioDoAtendimento(dados_, cps), this);
    // Must be set before the dialog runs.
    dialogo.Tipo_Pesquisa = 3;
    if (ui::Modal::exec(dialogo) != QDialog::Accepted)
        return;
    // Each entry is converted to its code first; the first false from PedeExame abandons the rest
    // of the list.
    for (const QString& entrada : dialogo.Lista_PK)
        if (!PedeExame(CodigoDoPacoteSelecionavel(entrada), {}, {}, true))
            return;
}

// Orders a fixed kit without showing a dialog. The quantity is whatever edKit of the consultation
// form holds, and zero orders nothing.
void TCad_NotaMed::ConjuntoExameClick(int kit)
{
    namespace x = WS_UNIDADE;
    const int convenio = x::convenioDoAtendimento(dados_, atendimentoDoCabecalho());
    const lancakit::Kit k = lancakit::LeKit(dados_, kit, convenio);
    // The code counts on refuse leaving the method: no return follows it, and the lines below
    // assume that the kit exists.
    if (!k.existe)
        ui::Dialogs::refuse(ui::Error, QStringLiteral("Pacote não Encontrado!"));
    agenda::PosicionaConvenio(dados_, convenio);
    const int n = CriaConsulta()->edKit->value();
    // Kits 1 and 2 carry a fixed justification, which goes with every line of the set; other kits
    // pass an empty one.
    const QString justificativa = kit == 1   ? QStringLiteral("Exames admissionais na UTI.")
                                  : kit == 2 ? QStringLiteral("Avaliação Laboratórial de Rotina na UTI.")
                                             : QString();
    // The plan lines carry their collection material.
    const QList<QVariantMap> materiais = [&] {
        QList<QVariantMap> m;
        // Builds one map per pacote3 line in the same order, because the ordering loop pairs the
        // two lists by index. Skipping a line here would shift the materials of those after it.
        for (const lancakit::Linha& l : k.pacote3)
            m << agenda::Linha(dados_,
                               QStringLiteral("SELECT FIRST 1 MATERIAL FROM PACOTE3 WHERE PACOTE = :P AND CONVENIO = :C "
                                              "AND CODIGOAMB = :A ORDER BY INDICE"),
                               {{QStringLiteral("P"), kit}, {QStringLiteral("C"), convenio}, {QStringLiteral("A"), l.codigo}});
        return m;
    }();
    // The materials were read beforehand, so repeating the set costs no further queries: 5 lines
    // with n = 3 make 5 reads and 15 requests. A map without MATERIAL passes an invalid QVariant.
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < k.pacote3.size(); ++j)
            PedeExame(k.pacote3[j].codigo, materiais[j].value(QStringLiteral("MATERIAL")), justificativa);
    // The pacote4 lines go without a material and, unlike those above, stop at the first false.
    for (int i = 0; i < n; ++i)
        for (const lancakit::Linha& l : k.pacote4)
            if (!PedeExame(l.codigo, {}, justificativa, true))
                return;
}

// ---------------------------------------------------------------- lab-results search

void TCad_NotaMed::PesquisaExames(const QString& texto)
{
    db::DataSet& l = *LAUDOSLAB;
    // Zero-based, so the tenth line of the query text is replaced whole. Adding or removing a line
    // above it in the LAUDOSLAB query requires changing this number too.
    static const int linhaFiltro = 9;
    QStringList linhas = l.sql().lines();
    // A shorter query is left as it is and is not opened.
    if (linhas.size() <= linhaFiltro)
        return;
    // This is the complete line for an empty search, so clearing the box restores it. Any change
    // to the fixed condition belongs here, as the text stored in the query is overwritten.
    const QString base = QStringLiteral("WHERE C1.CODIGOPAC = :CODIGOPAC AND S.A_TIPO IN ('E', 'Q', 'U', 'R')");
    const QString t = texto.trimmed().toUpper();
    // The typed text travels as a parameter and never becomes part of the SQL. The doubled
    // backslash in the literal gives a single one as escape character.
    linhas[linhaFiltro] = t.isEmpty() ? base : base + QStringLiteral(" AND S.A_NOME LIKE :PESQUISA ESCAPE '\\'");
    l.sql().setLines(linhas);
    // The parameter exists only in the filtered text, so it is set after setLines and only when
    // there is something to search.
    if (!t.isEmpty())
        l.param(QStringLiteral("PESQUISA")).setValue(PadraoLikeContem(t));
    l.open();
}

// The pieces that hang on widgets built elsewhere: the grid's filter, the search boxes.
namespace {
namespace WS_UNIDADE {

QLineEdit* caixaPesquisa(QWidget* pagina, const char* nome)
{
    auto* caixa = new QLineEdit(pagina);
    caixa->setObjectName(QString::fromLatin1(nome));
    caixa->setPlaceholderText(QStringLiteral("Pesquisa"));
    // The box goes to the top of a vertical layout. With another kind of layout, or none, it
    // remains a child of the page but is not placed.
    if (auto* l = qobject_cast<QVBoxLayout*>(pagina->layout()))
        l->insertWidget(0, caixa);
    return caixa;
}

}  // namespace WS_UNIDADE
}  // namespace

// Meant to run once per window: a second call would add another filter, two more boxes and
// duplicate connections.
void TCad_NotaMed::LigaAtalhosExames()
{
    namespace x = WS_UNIDADE;
    d_->GridExames->installEventFilter(new x::FiltroGradeExames(*this));
    d_->wPesqExame = x::caixaPesquisa(d_->PaginaResultadosExames, "wPesqExame");
    d_->Edit1 = x::caixaPesquisa(d_->PaginaResultados, "Edit1");
    // Both boxes drive the same LAUDOSLAB query, so the one edited last decides what both pages
    // show.
    for (QLineEdit* caixa : {d_->wPesqExame, d_->Edit1}) {
        // textEdited fires only for input by the user, so the setText below does not call this
        // handler again. Typing "hem" shows and searches "HEM".
        connect(caixa, &QLineEdit::textEdited, this, [this, caixa](const QString& t) {
            const QString maiusculas = t.toUpper();
            if (maiusculas != t)
                caixa->setText(maiusculas);
            PesquisaExames(maiusculas);
        });
    }
    connect(d_->GridExames->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int coluna) {
        const auto& colunas = d_->GridExames->columns();
        // The clicked section is used as an index into the columns, hence the bounds check.
        if (coluna >= 0 && coluna < int(colunas.size()))
            OrdenaExames(colunas[size_t(coluna)]->fieldName);
    });
    // The record grids share the row painting.
    for (ui::DBGrid* g : {d_->DBGrid3, d_->DBGrid10, d_->DBGrid12, d_->GridExames, d_->DBGrid17, d_->DBGrid18, d_->DBGrid14, d_->DBGrid13})
        if (g)
            PintaLinhaGrid(*g);
    // A click on the cell that is already current does not emit currentChanged, so the mouse needs
    // its own handler.
    d_->GridExames->onCellClick = [this](ui::DBGrid& g, const QModelIndex&) {
        const db::Field* f = g.selectedField();
        d_->GroupBox10->setVisible(f && f->fieldName() == QLatin1String("POSOLOGIA"));
    };
    // Reaching the interval column from the keyboard shows the panel too; any other column
    // hides it.
    connect(d_->GridExames->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& atual) {
                const auto& colunas = d_->GridExames->columns();
                // An invalid index, as when the grid has no current cell, also hides the panel.
                const bool intervalo = atual.isValid() && atual.column() < int(colunas.size()) &&
                                       colunas[size_t(atual.column())]->fieldName == QLatin1String("POSOLOGIA");
                d_->GroupBox10->setVisible(intervalo);
            });
}
