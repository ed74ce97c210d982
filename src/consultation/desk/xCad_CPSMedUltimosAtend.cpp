// "Ultimos Atend.": the list of the patient's earlier attendances beside the history text.
// A click on a row shows that attendance's record, the patient's anamnesis, every
// professional's notes and the gynaecology records, then the list is read again as the
// check boxes choose it and stands on the clicked row. The requests, the ophthalmology row
// and the notes are read by queries of their own, so the desk's request list, its
// ophthalmology record and its CPSAMEV stay where they were.
#include <QAction>
#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTextCursor>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "consultation/xCPSOftalmo.h"
#include "consultation/desk/xCad_CPSMed_p.h"
#include "consultation/xHistoricoLinhas.h"
#include "consultation/xLeituraOftalmo.h"
#include "core/xRotinasGrade.h"
#include "core/xRotinasTexto.h"
#include "data/xDados.h"
#include "platform/db/Statement.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBRichEdit.h"
#include "platform/ui/ExceptionGuard.h"

namespace {
namespace WS_UNIDADE {

// reabreCom replaces this line by position, so the SQL of AtendAnterior must keep its whole WHERE
// clause here. If the statement gains or loses a line above it, this index has to follow, or
// another part of the query gets overwritten.
constexpr int kLinhaCondicao = 4;   // AtendAnterior's WHERE line

// Swaps the condition and reopens the query in one go. The dataset is closed before its text
// changes, and the values are set after the new line is in place because their names belong to
// that condition. Every key of valores must therefore appear as a parameter in condicao.
void reabreCom(db::DataSet& ds, const QString& condicao, const QVariantMap& valores)
{
    ds.close();
    ds.sql().setLine(kLinhaCondicao, condicao);
    for (auto it = valores.cbegin(); it != valores.cend(); ++it)
        ds.param(it.key()).setValue(it.value());
    ds.open();
}

// A null column and one holding only blanks both come back empty, so the label built around the
// value still gets its own line.
QString textoCampo(const QVariant& v)
{
    return v.isNull() ? QString() : v.toString().trimmed();
}

// Exits of the follow-up editor reach the desk through this filter.
class SaidaSeguimento : public QObject {
public:
    // The editor itself is passed as parent, so the filter is deleted with it. The desk is held by
    // reference and has to outlive both.
    SaidaSeguimento(TCad_CPSMed& mesa, QObject* pai) : QObject(pai), mesa_(mesa) {}
    bool eventFilter(QObject* o, QEvent* e) override
    {
        // Qt also sends FocusOut when a popup opens or the window is deactivated, so the record
        // can be posted then too, not only when the user moves to another field. The guard keeps
        // an exception of the post from travelling through Qt's event dispatch.
        if (e->type() == QEvent::FocusOut)
            ui::guarded([this] { mesa_.ResultadoSeguimentoExit(); });
        // The base class's answer lets the event go on to the editor, which needs it for its own
        // focus handling.
        return QObject::eventFilter(o, e);
    }

private:
    TCad_CPSMed& mesa_;
};

}  // namespace WS_UNIDADE
}  // namespace

// Builds the controls of the list and wires them, once per desk: a second call would add a second
// grid and connect the buttons twice. PanelHistorico with its box layout, w_ObsTotal, Oftalmo,
// PopupAgenda and the two check boxes must exist already, because they are used here without a
// test.
void TCad_CPSMed::ligaUltimosAtend()
{
    using namespace WS_UNIDADE;
    // The cast is unchecked: PanelHistorico must carry a QBoxLayout, whose insertWidget is needed
    // to place widgets by index.
    auto* layout = static_cast<QBoxLayout*>(d_->PanelHistorico->layout());
    d_->DBGrid13 = new ui::DBGrid(d_->xAtendAnterior, d_->PanelHistorico);
    d_->DBGrid13->setObjectName(QStringLiteral("DBGrid13"));
    d_->DBGrid13->setEditingEnabled(false);
    d_->DBGrid13->setRowSelect(true);
    d_->DBGrid13->addColumn(QStringLiteral("DESCRICAO"), QStringLiteral("Tipo"), 120);
    d_->DBGrid13->addColumn(QStringLiteral("A_DATAFAT"), QStringLiteral("Data"), 80);
    d_->DBGrid13->addColumn(QStringLiteral("MEDICO"), QStringLiteral("Médico"), 220);
    d_->DBGrid13->setMaximumHeight(160);
    PintaLinhaGrid(*d_->DBGrid13);
    // Each insertion goes in front of a widget already placed, so the order matters. The grid goes
    // above w_ObsTotal here and the button bar above the grid further down, which gives buttons,
    // grid, text from top to bottom.
    layout->insertWidget(layout->indexOf(d_->w_ObsTotal), d_->DBGrid13);
    d_->DBGrid13->onCellClick = [this](ui::DBGrid&, const QModelIndex&) { ui::guarded([this] { DBGrid13CellClick(); }); };

    auto* botoes = new QFrame(d_->PanelHistorico);
    botoes->setObjectName(QStringLiteral("PanelBotoesHistorico"));
    auto* lb = new QHBoxLayout(botoes);
    lb->setContentsMargins(2, 2, 2, 2);
    d_->Btn_Todos = new QPushButton(QStringLiteral("Todos"), botoes);
    d_->Btn_Todos->setObjectName(QStringLiteral("Btn_Todos"));
    lb->addWidget(d_->Btn_Todos);
    d_->BTResultadoExame1 = new QPushButton(QStringLiteral("Resultados"), botoes);
    d_->BTResultadoExame1->setObjectName(QStringLiteral("BTResultadoExame1"));
    d_->BTResultadoExame1->hide();
    lb->addWidget(d_->BTResultadoExame1);
    lb->addStretch();
    layout->insertWidget(layout->indexOf(d_->DBGrid13), botoes);

    d_->PainelResultado = new QFrame(d_->PanelHistorico);
    d_->PainelResultado->setObjectName(QStringLiteral("PainelResultado"));
    auto* lr = new QVBoxLayout(d_->PainelResultado);
    lr->setContentsMargins(0, 0, 0, 0);
    d_->ResultadoSeguimento = new ui::DBRichEdit(d_->Oftalmo->xCPSOFTALMO, QStringLiteral("SEGUIMENTOATD"), d_->PainelResultado);
    d_->ResultadoSeguimento->setObjectName(QStringLiteral("ResultadoSeguimento"));
    d_->ResultadoSeguimento->setMaximumHeight(120);
    lr->addWidget(d_->ResultadoSeguimento);
    // The filter stands in for an exit handler: leaving the editor ends in
    // ResultadoSeguimentoExit, which posts what was typed.
    d_->ResultadoSeguimento->installEventFilter(new SaidaSeguimento(*this, d_->ResultadoSeguimento));
    d_->PainelResultado->hide();
    layout->addWidget(d_->PainelResultado);

    d_->VisualizarPronturios1 = d_->PopupAgenda->addAction(QStringLiteral("Visualizar Prontuários"));
    d_->VisualizarPronturios1->setObjectName(QStringLiteral("VisualizarPronturios1"));

    ui::connect(d_->Btn_Todos, &QPushButton::clicked, this, &TCad_CPSMed::Btn_TodosClick);
    ui::connect(d_->BTResultadoExame1, &QPushButton::clicked, this, &TCad_CPSMed::BTResultadoExame1Click);
    ui::connect(d_->cbSoEspecialidade, &QCheckBox::clicked, this, &TCad_CPSMed::cbSoEspecialidadeClick);
    ui::connect(d_->CheckBox2, &QCheckBox::clicked, this, &TCad_CPSMed::CheckBox2Click);
    ui::connect(d_->VisualizarPronturios1, &QAction::triggered, this, &TCad_CPSMed::VisualizarPronturios1Click);
}

void TCad_CPSMed::Btn_TodosClick()
{
    MontaHistoricoAtendimentos();
    // The list may still be closed after the rebuild, and only an open dataset can be moved.
    if (d_->AtendAnterior->active())
        d_->AtendAnterior->first();
    d_->w_ObsTotal->setFocus();
    d_->w_ObsTotal->moveCursor(QTextCursor::Start);
    d_->w_ObsTotal->verticalScrollBar()->setValue(0);
}

void TCad_CPSMed::cbSoEspecialidadeClick()
{
    Btn_TodosClick();
}

void TCad_CPSMed::CheckBox2Click()
{
    // The specialty box can be used only while CheckBox2 is off. Its enabled state is set before
    // the history is rebuilt.
    d_->cbSoEspecialidade->setEnabled(!d_->CheckBox2->isChecked());
    Btn_TodosClick();
}

// Posts the ophthalmology record only when an edit or insertion is pending, so leaving the editor
// without a change writes nothing. The post covers the whole record, including changes pending in
// its other fields.
void TCad_CPSMed::ResultadoSeguimentoExit()
{
    db::DataSet& o = *d_->Oftalmo->CPSOFTALMO;
    if (o.state() == db::State::Edit || o.state() == db::State::Insert)
        o.post();
}

void TCad_CPSMed::BTResultadoExame1Click()
{
    ResultadosClick();
}

// Builds the text from the current row of AtendAnterior, so it must run while the list still
// stands on the clicked row and before RestauraListaAnteriores reopens it. The first entry
// returned is the whole attendance as one block; the lines of the anamnesis follow.
QStringList TCad_CPSMed::TextoAtendimentoClicado()
{
    db::DataSet& a = *d_->AtendAnterior;
    const TDados::Conexoes& c = dados_.conexoes();
    const int codigocps = a.field(QStringLiteral("CODIGOCPS")).asInteger();
    auto campo = [&a](const char* nome) { return a.findField(QString::fromLatin1(nome)); };
    QStringList l;
    const historico::Pedidos pedidos = historico::LePedidos(*c.Fatura, c.TransFatura, QStringLiteral("CODIGOCPS"), codigocps);
    // The + binds tighter than <<, so the type suffix ends the header line itself and the dashes
    // become the next entry.
    l << historico::LinhaCabecalho(a.field(QStringLiteral("A_DATAFAT")).asDate(), a.field(QStringLiteral("A_CID")).asString(),
                                   codigocps, pedidos.dicom(codigocps)) +
             historico::SufixoTipo(a.field(QStringLiteral("CODIGOPLA")).asString())
      << historico::LinhaTracos();
    // The user's own attendances carry no professional line.
    if (a.field(QStringLiteral("MEDRESP")).asString().trimmed() != dados_.medicoatualsistema.trimmed())
        l << QStringLiteral("Profissional......:") + a.field(QStringLiteral("MEDICO")).asString();
    // A complaint that still reads as the ophthalmology template is left out, as an empty one is.
    if (historico::Preenchido(campo("ATENDIMENTO")) && !historico::EhModeloQueixaOftalmo(historico::Plano(campo("ATENDIMENTO"))))
        l << QStringLiteral("Queixas...........: ") + historico::Achatado(campo("ATENDIMENTO"));
    if (historico::Preenchido(campo("EXAME")))
        l << QStringLiteral("Exame Físico......:") + historico::Achatado(campo("EXAME"));
    if (historico::Preenchido(campo("ANTECEDENTE")))
        l << QStringLiteral("Antecedente.......:") + historico::Plano(campo("ANTECEDENTE"));
    l << historico::LinhasExames(pedidos.nomes.value(codigocps), QStringLiteral("Exame Compl.......:"));
    if (historico::Preenchido(campo("RESULTADO")))
        l << QStringLiteral("Resultado Diagnost.") + historico::Achatado(campo("RESULTADO"));
    if (historico::Preenchido(campo("DIAGNOSTICO")))
        l << QStringLiteral("Diagnóstico.......:") + historico::Achatado(campo("DIAGNOSTICO"));
    if (historico::Preenchido(campo("TRATAMENTO")))
        l << QStringLiteral("Tratamento........:") + historico::Achatado(campo("TRATAMENTO"));
    l << LeituraOftalmoDoAtendimento(codigocps);
    QString texto = l.join(QStringLiteral("\n"));
    texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // Trimming the joined block drops blank lines only at its start and end; those between
    // sections stay.
    QStringList linhas{texto.trimmed()};
    // The open patient record decides whose anamnesis is read; the clicked row's patient code
    // serves only when that record is closed or empty. The same choice is made in
    // RestauraListaAnteriores and DBGrid13CellClick, and the three must agree or text and list
    // could belong to different patients.
    const int paciente = d_->RegistroPaciente->active() && !d_->RegistroPaciente->isEmpty()
                             ? d_->RegistroPaciente->field(QStringLiteral("CODIGOPAC")).asInteger()
                             : a.field(QStringLiteral("CODIGOPAC")).asInteger();
    linhas << historico::LinhasAnamnese(historico::AnamnesePaciente(*c.Fatura, c.TransFatura, paciente));
    return linhas;
}

// Picks one WHERE condition, reopens AtendAnterior with it and looks for codigocps again. The
// specialty filter is tried first, then the flag on the evolutions, then CheckBox2. The patient
// code is read before the reopening because it may come from the row about to be closed.
void TCad_CPSMed::RestauraListaAnteriores(int codigocps)
{
    const TDados::Conexoes& c = dados_.conexoes();
    const int paciente = d_->RegistroPaciente->active() && !d_->RegistroPaciente->isEmpty()
                             ? d_->RegistroPaciente->field(QStringLiteral("CODIGOPAC")).asInteger()
                             : d_->AtendAnterior->field(QStringLiteral("CODIGOPAC")).asInteger();
    // toInt gives 0 for a blank or non-numeric code.
    const int medico = dados_.medicoatualsistema.trimmed().toInt();
    const bool todasEvolucoes = d_->xMostraTodasEvolucoes == QLatin1String("S") && d_->wMostraTodasEvolucoes;
    QVariantMap valores;
    QString condicao;
    const QStringList especialidades =
        d_->cbSoEspecialidade->isChecked() ? historico::EspecialidadesDoProfissional(*c.Fatura, c.TransFatura, medico)
                                       : QStringList();
    // A ticked box is not enough: a professional without specialties gives an empty list here, and
    // the choice falls through to the conditions below.
    if (!especialidades.isEmpty()) {
        valores.insert(QStringLiteral("CODIGOPAC"), paciente);
        condicao = QStringLiteral("WHERE CPS1.CODIGOPAC = :CODIGOPAC AND CPS1.CODIGOPLA <> 3 AND ") +
                   historico::CondicaoEspecialidades(QStringLiteral("CPS1.ESPECIALIDADE"), especialidades, valores);
    } else if (!todasEvolucoes) {
        valores.insert(QStringLiteral("CODIGOPAC"), paciente);
        if (d_->CheckBox2->isChecked()) {
            // This condition has no test on CODIGOPLA, so attendances with value 3 show up here
            // but not in the other two lists by patient.
            condicao = QStringLiteral("WHERE CPS1.CODIGOPAC = :CODIGOPAC AND CPS1.MEDRESP = :MEDRESP");
            valores.insert(QStringLiteral("MEDRESP"), medico);
        } else {
            // In SQL a null CODIGOPLA does not satisfy <> 3 either, so such attendances are left
            // out as well.
            condicao = QStringLiteral("WHERE CPS1.CODIGOPAC = :CODIGOPAC AND CPS1.CODIGOPLA <> 3");
        }
    } else {
        // With both flags on, the list narrows to the clicked attendance, and only if the current
        // professional is its MEDRESP; otherwise it comes back empty.
        condicao = QStringLiteral("WHERE CPS1.CODIGOCPS = :CODIGOCPS AND CPS1.MEDRESP = :MEDRESP");
        valores.insert(QStringLiteral("CODIGOCPS"), codigocps);
        valores.insert(QStringLiteral("MEDRESP"), medico);
    }
    WS_UNIDADE::reabreCom(*d_->AtendAnterior, condicao, valores);
    // The clicked attendance may not meet the new condition, for instance when it belongs to
    // another specialty; the list then stands on its first row.
    if (!d_->AtendAnterior->locate(QStringLiteral("CODIGOCPS"), codigocps))
        d_->AtendAnterior->first();
}

// Order is essential here: the attendance's text and the patient code are taken from the clicked
// row, then the list is reopened, and the notes and gynaecology records are added from separate
// statements using the values kept. An empty or closed list returns before anything is hidden or
// disabled.
void TCad_CPSMed::DBGrid13CellClick()
{
    using namespace WS_UNIDADE;
    db::DataSet& a = *d_->AtendAnterior;
    if (!a.active() || a.isEmpty())
        return;
    const int codigocps = a.field(QStringLiteral("CODIGOCPS")).asInteger();
    const TDados::Conexoes& c = dados_.conexoes();
    d_->w_ObsTotal->hide();
    a.disableControls();
    // The list comes back on the clicked row whatever happens while the text is built.
    bool restaurada = false;
    // Runs on every way out, pairing disableControls with enableControls and showing the text
    // again. It captures restaurada by reference, so that variable must be declared before it. The
    // restore is guarded because an exception leaving a scope guard's destructor would end the
    // program.
    const auto volta = qScopeGuard([this, &restaurada, codigocps] {
        if (!restaurada)
            ui::guarded([this, codigocps] { RestauraListaAnteriores(codigocps); });
        d_->AtendAnterior->enableControls();
        d_->w_ObsTotal->show();
    });

    QStringList linhas = TextoAtendimentoClicado();
    const int paciente = d_->RegistroPaciente->active() && !d_->RegistroPaciente->isEmpty()
                             ? d_->RegistroPaciente->field(QStringLiteral("CODIGOPAC")).asInteger()
                             : a.field(QStringLiteral("CODIGOPAC")).asInteger();
    RestauraListaAnteriores(codigocps);
    // Set only after the restore has succeeded, so the guard does not read the list a second time;
    // if the call above throws, the guard tries once more.
    restaurada = true;

    // Every professional's notes of the patient.
    {
        db::Statement st(*c.Fatura, c.TransFatura);
        // The order is by professional and then by number, so dates may jump back where one
        // professional's notes end and the next one's begin.
        st.setSql(QStringLiteral("SELECT DATA, ANAMENESE, EVOLUCAO FROM CPSAMEV WHERE CODIGOPAC = :CODIGOPAC AND "
                                 "((EVOLUCAO IS NOT NULL) OR (ANAMENESE IS NOT NULL)) ORDER BY MEDICO, NUMERO"));
        st.param(QStringLiteral("CODIGOPAC")).setValue(paciente);
        st.execute();
        while (st.next()) {
            const QString data = st.value(0).toDate().toString(QStringLiteral("dd/MM/yyyy"));
            // One row can give two notes, the anamnesis before the evolution. A row of 05/03/2024
            // with only EVOLUCAO filled adds "Evoluido em: 05/03/2024" and its text, nothing else.
            for (const auto& [coluna, rotulo] : {std::pair{1, "Anamnese em: "}, std::pair{2, "Evoluido em: "}}) {
                const QVariant v = st.value(coluna);
                // The query excludes nulls only when both columns are null, and lets empty texts
                // through, so each column is tested again.
                if (v.isNull() || v.toString().trimmed().isEmpty())
                    continue;
                linhas << QString::fromLatin1(rotulo) + data << TextoRichEdit(v.toByteArray(), false).trimmed();
            }
        }
    }

    // The gynaecology records, by the same rule on the professional's flag.
    {
        const bool todasEvolucoes = d_->xMostraTodasEvolucoes == QLatin1String("S") && d_->wMostraTodasEvolucoes;
        db::Statement st(*c.Fatura, c.TransFatura);
        const QString base = QStringLiteral(
            "SELECT QUEIXA_HISTORICO, INTERROGATORIO, EXAME_GINECOLOGICO, CONDUTA_TRAT_ENCAMINHAMENTO "
            "FROM REL_MED_GINECOLOGIA INNER JOIN CPS1 ON (CPS1.CODIGOCPS = REL_MED_GINECOLOGIA.CODIGOCPS) ");
        // The check boxes play no part in this choice: the records are either those of the clicked
        // attendance, if it is the current professional's, or those of all the patient's
        // attendances whose CODIGOPLA is not 3.
        if (todasEvolucoes) {
            st.setSql(base + QStringLiteral("WHERE CPS1.CODIGOCPS = :CODIGOCPS AND CPS1.MEDRESP = :MEDRESP"));
            st.param(QStringLiteral("CODIGOCPS")).setValue(codigocps);
            st.param(QStringLiteral("MEDRESP")).setValue(dados_.medicoatualsistema.trimmed().toInt());
        } else {
            st.setSql(base + QStringLiteral("WHERE CPS1.CODIGOPAC = :CODIGOPAC AND CPS1.CODIGOPLA <> 3"));
            st.param(QStringLiteral("CODIGOPAC")).setValue(paciente);
        }
        st.execute();
        QStringList gineco;
        while (st.next())
            gineco << QStringLiteral("Queixa Principal.....: ") + textoCampo(st.value(0))
                   << QStringLiteral("Interrogatório ......: ") + textoCampo(st.value(1))
                   << QStringLiteral("Exames ginecológicos : ") + textoCampo(st.value(2))
                   << QStringLiteral("Conduta...........: ") + textoCampo(st.value(3)) << QString();
        // The title and the closing rule appear only when at least one record was found.
        if (!gineco.isEmpty())
            linhas << QString() << QStringLiteral("ATENDIMENTO GINECOLOGIA") << QString() << gineco
                   << QString(78, QLatin1Char('='));
    }

    QString texto = linhas.join(QLatin1Char('\n'));
    // The notes were added after TextoAtendimentoClicado had converted its own block, so line ends
    // are unified again over the whole text.
    texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    d_->w_ObsTotal->setPlainText(texto);
    // Shown here rather than left to the guard, so that the text is visible when it takes the
    // focus.
    d_->w_ObsTotal->show();
    d_->w_ObsTotal->setFocus();
}

void TCad_CPSMed::VisualizarPronturios1Click()
{
    // This is the shared Marcacao, not the desk's own dataset of the same name in d_.
    db::DataSet& m = *dados_.Marcacao;
    if (!m.active() || m.isEmpty() || m.field(QStringLiteral("CODIGOPAC")).isNull())
        return;
    const TDados::Conexoes& c = dados_.conexoes();
    // The patient's newest attendance becomes current.
    const QVariant codigo = db::scalar(
        *c.Fatura,
        QStringLiteral("SELECT FIRST 1 CODIGOCPS FROM CPS1 WHERE CODIGOPAC = :CODIGOPAC "
                       "ORDER BY A_DATAFAT DESC, A_HORA DESC, CODIGOCPS DESC"),
        {{QStringLiteral("CODIGOPAC"), m.field(QStringLiteral("CODIGOPAC")).asInteger()}}, c.TransFatura);
    if (codigo.isNull())
        return;
    // The attendance is made current before the pages change and the history is rebuilt.
    // Btn_TodosClick comes last because it also puts the focus on w_ObsTotal, whose page should be
    // in front by then. With two attendances on one day, at 08:00 and 14:00, the later is taken;
    // at equal hours, the higher code.
    dados_.PosicionaNaChave(*dados_.CPS1, codigo.toInt());
    d_->PageControl5->setCurrentWidget(d_->TabSheet12);
    MostraPaginaRegistro(d_->telaultimosatend);
    Btn_TodosClick();
}
