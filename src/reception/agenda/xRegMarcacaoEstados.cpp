// The states of an appointment: the state group's click (stamps, the patient check, the
// basic-data window, the arrival order), the state menu, the grid menu's state commands,
// the row colour and the names of the counts-per-state query.
#include <QAbstractButton>
#include <QAction>
#include <QDateTime>
#include <QGridLayout>
#include <QMenu>
#include <QRadioButton>
#include <QToolButton>

#include "core/xParametros.h"
#include "data/agenda/xAgendaComum.h"
#include "data/xDados.h"
#include "data/xGanchosPrincipal.h"
#include "data/xInstalacaoCNPJ.h"
#include "platform/db/EngineError.h"
#include "platform/ui/DBRadioGroup.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/Modal.h"
#include "reception/xPacDados.h"
#include "reception/agenda/xRegMarcacao.h"

namespace {

// The position is the STATUS number, so entries must stay in order: 3 is the state
// MarcarEntradanaSala1Click sets, 4 the attended one that the state menu refuses to change, 10 and
// 11 those of PacienteChegou1Click and Dilatando1Click. The list runs from 0 to 11.
const char* const kNomesGrafico[] = {"Não Compareceu", "Marcado",  "Pronto p/ Atender", "Em atendimento",
                                     "Já atendido",    "Atrasado", "Retorno",           "Preferencial",
                                     "Exame realizado", "Desistiu", "Já Chegou",        "Dilatando"};

// The sixteen colours of the edit panel's colour grid.
const QColor kCores[] = {Qt::black,    Qt::darkRed,  Qt::darkGreen, Qt::darkYellow, Qt::darkBlue, Qt::darkMagenta,
                         Qt::darkCyan, Qt::gray,     Qt::darkGray,  Qt::red,        Qt::green,    Qt::yellow,
                         Qt::blue,     Qt::magenta,  Qt::cyan,      Qt::white};

// A column absent from the map yields an empty text, so a query that found no row (an empty map)
// simply leaves the window's fields blank.
QString textoDaLinha(const QVariantMap& linha, const char* coluna)
{
    return linha.value(QString::fromLatin1(coluna)).toString().trimmed();
}

// The first time recorded wins: arriving at 09:10 and being set ready at 09:30 leaves 09:10 in the
// field. The row must already be in edit or insert, which the callers see to.
void carimbaSeVazia(db::DataSet& m, const char* campo)
{
    if (agenda::HoraVazia(m.field(QString::fromLatin1(campo))))
        m.field(QString::fromLatin1(campo)).setValue(QDateTime::currentDateTime());
}

}  // namespace

// Needs the state group, the state menu and TabSheet5 to exist already, since it hangs handlers on
// them and looks for the group's layout. The counts query is prepared here but not opened.
void TRegMarcacao::montaEstados()
{
    // The group writes nothing by itself: the click handler puts the row into edit, stamps
    // it and then sets the chosen state, so the stored value is still there to go back to.
    dbrgEstado->setDataReadOnly(true);
    // The button's position is passed on as the STATUS number itself, so reordering the group's
    // items would change what gets stored. Qt emits clicked for a user's click but not for
    // setChecked.
    for (int i = 0; i < int(dbrgEstado->items().size()); ++i)
        ui::connect(dbrgEstado->button(i), &QAbstractButton::clicked, this, [this, i] { dbrgEstadoClick(i); });
    // Here the number comes from the action's data, not from its place in the menu; an action
    // without data would send 0, "Não Compareceu".
    for (QAction* a : PopupMenuStatus->actions())
        ui::connect(a, &QAction::triggered, this, [this, a] { NoCompareceu2Click(a->data().toInt()); });
    ui::connect(ConfirmadopeloPaciente1, &QAction::triggered, this, [this] { ConfirmadopeloPaciente1Click(); });
    ui::connect(PacienteChegou1, &QAction::triggered, this, [this] { PacienteChegou1Click(); });
    ui::connect(Dilatando1, &QAction::triggered, this, [this] { Dilatando1Click(); });
    ui::connect(MarcarEntradanaSala1, &QAction::triggered, this, [this] { MarcarEntradanaSala1Click(); });
    ui::connect(Desbloquearunicohorrio1, &QAction::triggered, this, [this] { Desbloquearunicohorrio1Click(); });

    ColorGrid1 = nomeia(new QWidget(TabSheet5), "ColorGrid1");
    auto* grade = new QGridLayout(ColorGrid1);
    grade->setSpacing(1);
    for (int i = 0; i < int(std::size(kCores)); ++i) {
        auto* b = new QToolButton(ColorGrid1);
        b->setObjectName(QStringLiteral("Cor%1").arg(i));
        b->setStyleSheet(QStringLiteral("background-color: %1").arg(kCores[i].name()));
        // As large as the style draws a button whole: a swatch the pointer and the eye find.
        b->setFixedSize(b->minimumSizeHint().expandedTo(QSize(14, 14)));
        // Two rows of eight: swatch 9, red, lands in row 1, column 1.
        grade->addWidget(b, i / 8, i % 8);
        // Copied on each pass and captured by value, so that every button keeps its own colour
        // after the loop has moved on.
        const QColor cor = kCores[i];
        ui::connect(b, &QToolButton::clicked, this, [this, cor] { ColorGrid1Click(cor); });
    }
    // Under the states, in their column, rather than as a further column of the page.
    for (QBoxLayout* coluna : TabSheet5->findChildren<QBoxLayout*>())
        if (coluna->indexOf(dbrgEstado) >= 0) {
            // The index is looked up in the layout that really holds the group, and the search
            // stops there because the group sits in a single layout.
            coluna->insertWidget(coluna->indexOf(dbrgEstado) + 1, ColorGrid1);
            break;
        }

    // Rows without a patient are left out of the counts. DATA1 and DATA2 have to be given values
    // before opening; ORDER BY 2 sorts on the count, largest first.
    Grafico = novoDataSet("Grafico", {QStringLiteral("SELECT STATUS AS TIPO, COUNT(*) AS QUANTIDADE FROM MARCACAO"),
                                      QStringLiteral("WHERE DATA BETWEEN :DATA1 AND :DATA2 AND PACIENTE IS NOT NULL"),
                                      QStringLiteral("GROUP BY STATUS ORDER BY 2 DESC")});
    // The query returns just the number, so the readable name is a calculated field, filled per
    // row from TIPO by the handler below.
    Grafico->addField(QStringLiteral("NOME"), db::FieldType::String, 30, db::FieldKind::Calculated);
    Grafico->onCalcFields = [](db::DataSet& g) {
        g.field(QStringLiteral("NOME")).setValue(NomeGrafico(g.field(QStringLiteral("TIPO")).asInteger()));
    };
}

QString TRegMarcacao::NomeGrafico(int tipo)
{
    // The bound follows the table's size, so a number outside it, such as -1 or 12, gives an empty
    // name instead of reading past the end.
    if (tipo < 0 || tipo >= int(std::size(kNomesGrafico)))
        return {};
    return QString::fromUtf8(kNomesGrafico[tipo]);
}

// Reads the patient by the current booking's CODIGOPAC directly from the tables. The left join
// keeps a patient whose plan is missing; only the plan's name is then blank.
void TRegMarcacao::mostraDadosBasicos()
{
    db::DataSet& m = *Dados->Marcacao;
    const QVariantMap p = agenda::Linha(
        *Dados,
        QStringLiteral("SELECT P.A_NOME, P.SEGURADO, P.NUMERO, P.COMPLEMENTO, P.IDENTIDADE, P.MATRICULA, P.NASC, "
                       "P.ENDERECO, P.CEP, P.BAIRRO, P.TELEFONE, P.CIDADE, P.UF, C.A_NOME AS NOMECONVENIO "
                       "FROM PACIENTE P LEFT JOIN CONVENIO C ON (C.CONVENIO = P.CONVENIO) WHERE P.CODIGOPAC = :CODIGOPAC"),
        {{QStringLiteral("CODIGOPAC"), m.field(QStringLiteral("CODIGOPAC")).asLargeInt()}});
    TextosInformePaciente t;
    t.NomePaciente = textoDaLinha(p, "A_NOME");
    t.Titular = textoDaLinha(p, "SEGURADO");
    t.Matricula = textoDaLinha(p, "MATRICULA");
    const QVariant nasc = p.value(QStringLiteral("NASC"));
    if (!nasc.isNull())
        t.Nasc = nasc.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    t.Convenio = textoDaLinha(p, "NOMECONVENIO");
    // Built only when there is a street, otherwise the commas would stand alone. "Rua A", "10",
    // "Sala 2" and "Centro" become "Rua A, 10, Sala 2,Centro".
    if (!textoDaLinha(p, "ENDERECO").isEmpty())
        t.Endereco = textoDaLinha(p, "ENDERECO") + QStringLiteral(", ") + textoDaLinha(p, "NUMERO") + QStringLiteral(", ")
                     + textoDaLinha(p, "COMPLEMENTO") + u',' + p.value(QStringLiteral("BAIRRO")).toString();
    t.w_p1 = p.value(QStringLiteral("CEP")).toString();
    // Without a patient row the text would be a bare "/".
    if (!p.isEmpty())
        t.CidadeUF = p.value(QStringLiteral("CIDADE")).toString() + u'/' + p.value(QStringLiteral("UF")).toString();
    TPacDados& janela = TPacDados::Instancia(this);
    janela.Preenche(TextosInformePaciente{});
    janela.w_VemdaOnde->setText(QStringLiteral("regMarcacao"));
    janela.Preenche(t);
    ui::Modal::exec(janela);
}

// Order matters: refusals first, then edit mode, then the steps that stamp times and check the
// patient, and STATUS last. The method does not post, so the row is left in edit for the save or
// cancel command.
void TRegMarcacao::dbrgEstadoClick(int i)
{
    db::DataSet& m = *Dados->Marcacao;
    if (!m.active() || m.isEmpty()) {
        // The click has already moved the mark on the group; the reset takes it back to what the
        // row holds.
        dbrgEstado->reset();
        return;
    }
    // Tested before the row is put into edit, so a refusal does not leave an edit open.
    if (i == 8 && EInstalacaoDoCNPJ("CnpjInstalacaoSemExameRealizado")) {
        ui::Dialogs::information(QStringLiteral("Não é possivel selecionar esta opção a partir deste modulo"));
        dbrgEstado->reset();
        return;
    }
    if (m.state() == db::State::Browse)
        m.edit();
    // Taken once, before any window can change the state. It is false for a row being inserted,
    // which therefore gets neither the HORA2 stamp nor the new HORA further down.
    const bool editando = m.state() == db::State::Edit;

    // The steps end early on a declined question; the chosen state still reaches the field.
    const auto passos = [&] {
        // These three states record the arrival and skip the patient check. The range 2 to 12
        // below thus really covers 2 to 8 and 11.
        if (i == 9 || i == 10 || i == 12) {
            carimbaSeVazia(m, "HORA3");
        } else {
            if (i >= 2 && i <= 12) {
                const qint64 codigopac = m.field(QStringLiteral("CODIGOPAC")).asLargeInt();
                // Zero means the booking has no registered patient. Declining the registration
                // leaves the steps here, with no stamp made; accepting it goes on to the check
                // below.
                if (codigopac == 0) {
                    if (!ui::Dialogs::ask(QStringLiteral("Marcação sem Número de Prontuário\rDeseja Cadastrar esse paciente ?")))
                        return;
                    SpeedButton5Click();
                } else {
                    // States 4 and 6 skip the window, state 2 does so when the parameter is "S",
                    // and company type "4" skips it for any state. State 7 in another type of
                    // company shows it.
                    const bool semJanela = i == 4 || i == 6
                                           || (i == 2 && parametro("NmostrarInformacaobasicaF5") == QLatin1String("S"))
                                           || Dados->Empresas->field(QStringLiteral("TIPOEMPRESA")).asString()
                                                  == QLatin1String("4");
                    if (!semJanela)
                        mostraDadosBasicos();
                }
                // Both keys are read from the row again rather than taken from codigopac, so that
                // a patient registered a moment ago is the one checked.
                if (!Dados->TudoCertoPaciente(m.field(QStringLiteral("CODIGOPAC")).asString(),
                                              m.field(QStringLiteral("CONVENIO")).asString())) {
                    if (ui::Dialogs::ask(QStringLiteral("Deseja Corrigir o problema encontrado ?")))
                        AlterarFichadoPaciente1Click();
                    // Leaves whichever way the question was answered: after a correction the time
                    // stamps are still not made in this click.
                    return;
                }
            }
            // Going back to "Marcado" erases the arrival time; otherwise carimbaSeVazia would keep
            // the old one when the patient does arrive.
            if (i == 1 && !agenda::HoraVazia(m.field(QStringLiteral("HORA3"))))
                m.field(QStringLiteral("HORA3")).clear();
            // Covers a patient who goes straight to one of these states without having been marked
            // as arrived; an earlier arrival time is kept.
            if (i == 2 || i == 5 || i == 7)
                carimbaSeVazia(m, "HORA3");
            // Unlike HORA3, this time is overwritten whenever state 4 is chosen again.
            if (i == 4 && editando)
                m.field(QStringLiteral("HORA2")).setValue(QDateTime::currentDateTime());
        }
        // Stands outside the branches above because state 10 takes the first one, which only
        // stamps HORA3.
        if (i == 10 && editando) {
            const QVariant ordem = agenda::Valor(*Dados, QStringLiteral("SELECT ORDEMCHEGADA FROM MEDICOS WHERE A_MEDICOS = :A_MEDICOS"),
                                                 {{QStringLiteral("A_MEDICOS"), medicoSelecionado()}});
            if (ordem.toString() == QLatin1String("S")) {
                const QTime agora = QTime::currentTime();
                // For a professional who sees patients by order of arrival, the booked hour is
                // replaced by the present one without seconds: 14:37:52 is stored as 14:37.
                m.field(QStringLiteral("HORA")).setValue(QTime(agora.hour(), agora.minute()));
            }
        }
        // Reached only if no step above returned early, so a declined registration or a failed
        // patient check leaves HORAFATURA as it was.
        if (i == 2 && parametro("CPSMarcacaoProntoAtender") == QLatin1String("S"))
            m.field(QStringLiteral("HORAFATURA")).setValue(QDateTime::currentDateTime());
    };
    passos();
    // The state is tested again because the windows opened by the steps may have ended the edit.
    if (m.state() == db::State::Edit || m.state() == db::State::Insert)
        m.field(QStringLiteral("STATUS")).setValue(i);
    dbrgEstado->reset();
}

// Serves the whole state menu. It writes only the state and the change stamp: no times are
// recorded and no patient check is made, unlike a click on the state group.
void TRegMarcacao::NoCompareceu2Click(int status)
{
    db::DataSet& m = *Dados->Marcacao;
    if (!m.active() || m.isEmpty())
        return;
    // An attended booking cannot be changed from this menu. The test belongs to this path alone;
    // dbrgEstadoClick has no such limit.
    if (m.field(QStringLiteral("STATUS")).asInteger() == 4) {
        ui::Dialogs::warning(QStringLiteral("Paciente já Atendido"));
        return;
    }
    // Straight to the row (the dataset's rules stay out), with the change stamp so that
    // the audit tells who set the state.
    Dados->ExecutaSQL(QStringLiteral("UPDATE MARCACAO SET STATUS = :STATUS, USER2 = :USUARIO, DATAUSER2 = :AGORA, "
                                     "IP1 = :IP, VERSAO1 = :VERSAO WHERE NUMERO = :NUMERO"),
                      {{QStringLiteral("STATUS"), status},
                       {QStringLiteral("USUARIO"), UsuarioEmUso()},
                       {QStringLiteral("AGORA"), QDateTime::currentDateTime()},
                       {QStringLiteral("IP"), IPLocal.left(16)},
                       {QStringLiteral("VERSAO"), VersaoPrograma.left(20)},
                       {QStringLiteral("NUMERO"), m.field(QStringLiteral("NUMERO")).asInteger()}});
    // The update went past the dataset, so the row is read again to show it. A row being edited is
    // not refreshed.
    if (m.state() == db::State::Browse)
        m.refresh();
}

// Goes through edit and post, so the dataset's own rules apply, in contrast to the state menu's
// direct update. Expects the book to be open on a row; a null carimbo means no time is stamped.
void TRegMarcacao::mudaEstadoPelaLinha(int status, const char* carimbo)
{
    db::DataSet& m = *Dados->Marcacao;
    if (m.state() == db::State::Browse)
        m.edit();
    if (carimbo)
        carimbaSeVazia(m, carimbo);
    m.field(QStringLiteral("STATUS")).setValue(status);
    limpaRetornoDoCadastro();
    m.post();
}

void TRegMarcacao::ConfirmadopeloPaciente1Click()
{
    db::DataSet& m = *Dados->Marcacao;
    if (m.state() == db::State::Browse)
        m.edit();
    db::Field& confirmado = m.field(QStringLiteral("CONFIRMADO"));
    // A toggle: "S" turns to "N", and anything else, an empty value included, turns to "S".
    confirmado.setValue(confirmado.asString() == QLatin1String("S") ? QStringLiteral("N") : QStringLiteral("S"));
    limpaRetornoDoCadastro();
    m.post();
}

// Stamps the arrival and posts at once. The professional's arrival-order setting is not consulted
// here, so HORA keeps the booked time; that replacement belongs to dbrgEstadoClick.
void TRegMarcacao::PacienteChegou1Click()
{
    mudaEstadoPelaLinha(10, "HORA3");
}

void TRegMarcacao::Dilatando1Click()
{
    mudaEstadoPelaLinha(11, nullptr);
}

// Entering the room has its own time, HORA1, apart from the arrival in HORA3; repeating the
// command keeps the first one.
void TRegMarcacao::MarcarEntradanaSala1Click()
{
    mudaEstadoPelaLinha(3, "HORA1");
}

void TRegMarcacao::Desbloquearunicohorrio1Click()
{
    db::DataSet& m = *Dados->Marcacao;
    // The dataset's edit rule refuses a locked row; freeing it is what this command is for.
    const db::DataSet::Event edicao = m.beforeEdit;
    m.beforeEdit = nullptr;
    // An edit that fails must still put the rule back, or locked rows would stay open to editing
    // for as long as this dataset lives.
    try {
        if (m.state() == db::State::Browse)
            m.edit();
    } catch (...) {
        m.beforeEdit = edicao;
        throw;
    }
    // Restored before the field is touched: only the step into edit goes without the rule, and the
    // post runs with the other handlers in place.
    m.beforeEdit = edicao;
    m.field(QStringLiteral("ESTADO")).clear();
    m.post();
}

// Posts at once, so if the row was already being edited, whatever else was changed in it is saved
// along with the colour.
void TRegMarcacao::ColorGrid1Click(const QColor& cor)
{
    db::DataSet& m = *Dados->Marcacao;
    if (!m.active() || m.isEmpty())
        return;
    if (m.state() == db::State::Browse)
        m.edit();
    // The colour number the other programs read: blue, green and red bytes, red lowest.
    const int numero = cor.red() | (cor.green() << 8) | (cor.blue() << 16);
    // Stored as decimal text: red gives 255, yellow 65535 and blue 16711680.
    m.field(QStringLiteral("COR")).setValue(QString::number(numero));
    m.post();
}
