// "Interconsulta (Geral)": the interconsultation requests of patients still in the
// hospital, with their ward and bed, the scheduled time and the evaluation, edited in the
// grid; and the WhatsApp notice to the consulted specialty.
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/xParametros.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "data/xGradeLista.h"
#include "workstation/xPrincipal.h"
#include "data/xPrincipalDesenho.h"

namespace {
namespace WS_UNIDADE {

enum Linha { Periodo = 8, Especialidade = 9, Setor = 10, Opcao = 11 };

// Ctrl+Del empties a drop-down.
class LimpaCombo : public QObject {
public:
    using QObject::QObject;

protected:
    // Index -1 means "nothing chosen", which Button2Click takes as no filter.
    bool eventFilter(QObject* alvo, QEvent* evento) override
    {
        if (evento->type() == QEvent::KeyPress) {
            auto* tecla = static_cast<QKeyEvent*>(evento);
            if (tecla->key() == Qt::Key_Delete && (tecla->modifiers() & Qt::ControlModifier)) {
                // The cast is unchecked, so this filter may be installed on combo boxes only.
                static_cast<QComboBox*>(alvo)->setCurrentIndex(-1);
                // Returning true ends the key here; the combo box does not see it.
                return true;
            }
        }
        return QObject::eventFilter(alvo, evento);
    }
};

}  // namespace WS_UNIDADE
}  // namespace

// Builds the page once its containers and the date boxes data1 and data2 exist: query with its
// update statement, filters, grid and layout. Nothing is read here; CarregaListasInterconsulta
// fills the drop-downs and Button2Click opens the list.
void TPrincipal::criaAbaInterconsulta()
{
    using namespace WS_UNIDADE;
    using db::FieldKind;
    using db::FieldType;
    db::Database* banco = Dados ? Dados->conexoes().Fatura : nullptr;
    Interconsulta = new db::DataSet(banco, Dados ? Dados->conexoes().TransFatura : nullptr, this);
    Interconsulta->setObjectName(QStringLiteral("Interconsulta"));
    // SETOR comes from a subquery that takes the lowest-numbered open stay (DATAFIM null) and
    // joins ward and bed names with a hyphen; a patient without an open stay has it null. The two
    // blank lines wait for the specialty and ward conditions, and the line after them starts out
    // as the pending case, matching the option checked below.
    Interconsulta->sql().setLines({
        "SELECT X.SEQUENCIA, X.A_NOTAMED, X.A_DATA1, COALESCE(X.GRUPOSUS, '') || COALESCE(X.CODIGOAMB, '') AS CODIGO,",
        "X.A_DRENO, E.WHATSAPP, H.CODIGOCPS, X.PROGRAMADO, H.A_MEDICOS, M.A_NOME AS NOMEMEDICO, H.RESULTADO,",
        "H.JUSTIFICATIVA, X.DATACOLETA, X.URGENTE, X.ESPECIALIDADE, E.NOME AS NOMEESPECIALIDADE, C.CODIGOPAC,"
        " P.A_NOME AS PACIENTE_NOME, P.NASC AS PACIENTE_NASC,",
        "X.USERCOLETA, U.A_NOME AS NOMEUSERCOLETA, (SELECT FIRST 1 AL.A_NOME || '-' || L.A_NOME FROM INTER4 I",
        "INNER JOIN LEITOS L ON (L.LEITO = I.LEITO) INNER JOIN ALAS AL ON (AL.A_ALA = L.A_GRUPO)",
        "WHERE I.CODIGOINT = H.CODIGOCPS AND I.DATAFIM IS NULL ORDER BY I.INTER4NO) AS SETOR",
        "FROM EXAMES2 X INNER JOIN EXAMES1 H ON (H.A_NOTAMED = X.A_NOTAMED) INNER JOIN CPS1 C ON (C.CODIGOCPS = H.CODIGOCPS) "
        "INNER JOIN MEDICOS M ON (M.A_MEDICOS = H.A_MEDICOS) INNER JOIN ESPECIALIDADE E ON (E.CODESP = X.ESPECIALIDADE) "
        "LEFT JOIN USUARIOS U ON (U.CODIGO = X.USERCOLETA) LEFT JOIN PACIENTE P ON (P.CODIGOPAC = C.CODIGOPAC)",
        "WHERE (X.CODIGOAMB = '00020010' OR X.CODIGOAMB = '10102019' OR (X.CODIGOAMB = '05010032' AND X.GRUPOSUS = '02') "
        "OR (X.CODIGOAMB = '01010170' AND X.GRUPOSUS = '03'))",
        "AND H.DATAHORA >= :DE AND H.DATAHORA <= :ATE",
        "",
        "",
        "AND X.USERCOLETA IS NULL AND C.DATASAIDA IS NULL",
        "ORDER BY CAST(H.DATAHORA AS DATE) DESC",
    });
    // Only these three columns are written back, the same three the grid lets the user edit; the
    // row is found by the SEQUENCIA it had when read. Making another column editable needs it
    // added here too, or the change would not reach the table.
    Interconsulta->modifySql().setText(QStringLiteral(
        "UPDATE EXAMES2 SET USERCOLETA = :USERCOLETA, DATACOLETA = :DATACOLETA, PROGRAMADO = :PROGRAMADO\n"
        "WHERE SEQUENCIA = :OLD_SEQUENCIA"));
    Interconsulta->addField(QStringLiteral("A_DATA1"), FieldType::DateTime).displayFormat = QStringLiteral("dd/mm/yyyy hh:nn");
    Interconsulta->addField(QStringLiteral("PROGRAMADO"), FieldType::DateTime).displayFormat =
        QStringLiteral("dd/mm/yyyy hh:nn");
    Interconsulta->addField(QStringLiteral("DATACOLETA"), FieldType::DateTime).displayFormat =
        QStringLiteral("dd/mm/yyyy hh:nn");
    // NOMEPACIENTE and NASC are copied from the joined columns PACIENTE_NOME and PACIENTE_NASC by
    // InterconsultaCalcFields. The grid, the message text and the double click use the calculated
    // names.
    Interconsulta->addField(QStringLiteral("NOMEPACIENTE"), FieldType::String, 50, FieldKind::Calculated);
    Interconsulta->addField(QStringLiteral("NASC"), FieldType::DateTime, 0, FieldKind::Calculated).displayFormat =
        QStringLiteral("dd/mm/yyyy");
    Interconsulta->onCalcFields = [this](db::DataSet& d) { InterconsultaCalcFields(d); };
    // Each saved row passes through InterconsultaAfterPost, which commits and reads the list
    // again.
    Interconsulta->afterPost = [this](db::DataSet& d) { InterconsultaAfterPost(d); };
    xInterconsulta = new db::DataSource(Interconsulta, this);

    OpcaoInterconsulta = new QGroupBox(QStringLiteral("Interconsultas"), interconsultageral);
    OpcaoPendentes = new QRadioButton(QStringLiteral("Pendentes"), OpcaoInterconsulta);
    OpcaoAvaliados = new QRadioButton(QStringLiteral("Já Avaliados"), OpcaoInterconsulta);
    OpcaoTodasInterconsultas = new QRadioButton(QStringLiteral("Todos"), OpcaoInterconsulta);
    // Checked before the signals are connected: the handler uses w_IncluirAltas, which is created
    // further down.
    OpcaoPendentes->setChecked(true);
    auto* opcoes = new QHBoxLayout(OpcaoInterconsulta);
    for (QRadioButton* r : {OpcaoPendentes, OpcaoAvaliados, OpcaoTodasInterconsultas}) {
        opcoes->addWidget(r);
        // A change of option emits toggled from the button switched off and from the one switched
        // on, so the handler runs twice; it only derives the check box from the current state, and
        // the repetition does no harm.
        ui::connect(r, &QRadioButton::toggled, this, [this] { OpcaoInterconsultaClick(); });
    }
    w_Especialidade = new QComboBox(interconsultageral);
    w_Especialidade->setObjectName(QStringLiteral("w_Especialidade"));
    w_setor = new QComboBox(interconsultageral);
    w_setor->setObjectName(QStringLiteral("w_setor"));
    // One filter object serves both drop-downs, since it acts on the widget that received the key.
    auto* limpa = new LimpaCombo(this);
    w_Especialidade->installEventFilter(limpa);
    w_setor->installEventFilter(limpa);
    w_IncluirAltas = new QCheckBox(QStringLiteral("Incluir as Altas"), interconsultageral);
    w_IncluirAltas->setObjectName(QStringLiteral("w_IncluirAltas"));
    // Hidden at first because "Pendentes" is the starting option; OpcaoInterconsultaClick shows
    // it.
    w_IncluirAltas->hide();
    cbexcel = new QCheckBox(QStringLiteral("Excel"), interconsultageral);
    cbexcel->setObjectName(QStringLiteral("cbexcel"));
    cbexcel->setToolTip(QStringLiteral("Gerar Planilha no Excel"));
    Button2 = new QPushButton(QStringLiteral("Aplicar Filtro"), interconsultageral);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button3 = new QPushButton(QStringLiteral("Whatsapp"), interconsultageral);
    Button3->setObjectName(QStringLiteral("Button3"));
    ui::connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    ui::connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
    for (QDateEdit* d : {data1, data2})
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));

    DBGrid21 = new TGradeLista("DBGrid21", interconsultageral);
    DBGrid21->setEditingEnabled(true);
    DBGrid21->setRowSelect(false);
    DBGrid21->setEditingEnabled(true);
    DBGrid21->setDataSource(xInterconsulta);
    const struct {
        const char* campo;
        const char* titulo;
        int largura;
        bool editavel;
    } colunas[] = {
        {"A_NOTAMED", "Id", 50, false},
        {"A_DATA1", "Data", 110, false},
        {"CODIGO", "Codigo", 80, false},
        {"CODIGOCPS", "Atendimento", 70, false},
        {"NOMEPACIENTE", "Nome Paciente", 220, false},
        {"NASC", "Nasc", 75, false},
        {"SETOR", "Setor", 150, false},
        {"NOMEESPECIALIDADE", "Especialidade", 140, false},
        {"PROGRAMADO", "Programado p/", 110, true},
        {"NOMEMEDICO", "Profissional Solicitante", 180, false},
        {"URGENTE", "Urgente!", 50, false},
        {"DATACOLETA", "Realizado em", 110, true},
        {"USERCOLETA", "Avaliado por", 60, true},
        {"NOMEUSERCOLETA", "Médico Avaliação", 180, false},
    };
    // The last member of the table decides editing: PROGRAMADO, DATACOLETA and USERCOLETA accept
    // input, and the other columns are read-only.
    for (const auto& c : colunas)
        DBGrid21->addColumn(QString::fromLatin1(c.campo), QString::fromUtf8(c.titulo), c.largura).readOnly = !c.editavel;
    // The CODIGO column shows a picture in place of its text; the other columns get the ordinary
    // striped drawing.
    DBGrid21->desenhaCelula = [this](QPainter* p, const QStyleOptionViewItem& o, const QModelIndex& i) {
        const QString coluna = DBGrid21->columns()[size_t(i.column())]->fieldName;
        if (coluna != QLatin1String("CODIGO"))
            return desenhaLinhaListrada(p, o, i);
        // The striped background is drawn with an invalid index, which carries no cell value, so
        // the code is not written under the picture.
        desenhaLinhaListrada(p, o, QModelIndex());
        // CODIGO is the group followed by the procedure code, so group "02" with "05010032" gives
        // "0205010032" and picture 20; any other code gives picture 1.
        const QPixmap figura = desenholistas::Icone(
            Interconsulta->field(QStringLiteral("CODIGO")).asString() == QLatin1String("0205010032") ? 20 : 1);
        // Half the picture's size is taken off the cell's centre to get the top left corner: a 16
        // by 16 picture starts 8 pixels left of and 8 above the centre.
        p->drawPixmap(QRect(o.rect.center() - QPoint(figura.width() / 2, figura.height() / 2), figura.size()), figura);
        return true;
    };
    DBGrid21->onDblClick = [this](ui::DBGrid&) { DBGrid21DblClick(); };

    // A widget holds one layout at a time, and Qt refuses a second, so the present one goes first.
    // Deleting a layout does not delete its widgets: data1 and data2 survive and are placed again
    // below.
    delete interconsultageral->layout();
    auto* layout = new QVBoxLayout(interconsultageral);
    layout->setContentsMargins(0, 0, 0, 0);
    // The filters in two rows, and lists that do not widen with their longest name: the
    // page fits the window on a 1366-pixel screen.
    for (QComboBox* c : {w_Especialidade, w_setor}) {
        c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        c->setMinimumContentsLength(24);
    }
    auto* filtros = new QHBoxLayout;
    filtros->addWidget(OpcaoInterconsulta);
    filtros->addWidget(new QLabel(QStringLiteral("De"), interconsultageral));
    filtros->addWidget(data1);
    filtros->addWidget(new QLabel(QStringLiteral("Até"), interconsultageral));
    filtros->addWidget(data2);
    filtros->addStretch(1);
    auto* filtros2 = new QHBoxLayout;
    filtros2->addWidget(new QLabel(QStringLiteral("Especialidade da Interconsulta"), interconsultageral));
    filtros2->addWidget(w_Especialidade);
    filtros2->addWidget(new QLabel(QStringLiteral("Setor"), interconsultageral));
    filtros2->addWidget(w_setor);
    filtros2->addWidget(w_IncluirAltas);
    filtros2->addWidget(cbexcel);
    filtros2->addWidget(Button2);
    filtros2->addWidget(Button3);
    filtros2->addStretch(1);
    layout->addLayout(filtros);
    layout->addLayout(filtros2);
    // The grid alone has a stretch factor, so it takes the height the filters leave.
    layout->addWidget(DBGrid21, 1);
}

// Fills the specialty and ward drop-downs. It can run again: a choice already made is kept when
// its key is still in the list.
void TPrincipal::CarregaListasInterconsulta()
{
    if (!Dados)
        return;
    // The query must give the key in its first column and the name in its second; the name is
    // shown and the key becomes the item's data.
    auto carrega = [](QComboBox* combo, const QString& sql) {
        // Read before clear(), which would lose the choice.
        const QVariant atual = combo->currentData();
        combo->clear();
        db::Statement q(*Dados->conexoes().Fatura, Dados->conexoes().TransFatura);
        q.setSql(sql);
        q.execute();
        while (q.next())
            combo->addItem(q.value(1).toString(), q.value(0));
        // Set explicitly because a combo box selects its first item by itself when it is filled,
        // and that would act as a filter nobody chose. A key that has left the list makes findData
        // return -1, which also leaves the box empty.
        combo->setCurrentIndex(atual.isValid() ? combo->findData(atual) : -1);
    };
    // TRIM takes the padding off the code, so the item's key carries no surrounding blanks.
    carrega(w_Especialidade, QStringLiteral("SELECT TRIM(CODESP), NOME FROM ESPECIALIDADE WHERE INTERCONSULTA = 'S' "
                                            "ORDER BY NOME"));
    carrega(w_setor, QStringLiteral("SELECT A_ALA, A_NOME FROM ALAS ORDER BY A_NOME"));
}

// Adjusts the check box only; the list keeps its rows until the filter button is pressed.
void TPrincipal::OpcaoInterconsultaClick()
{
    // "Incluir as Altas" belongs to the evaluated requests only.
    const bool avaliados = OpcaoAvaliados->isChecked();
    // Cleared and not just hidden, because Button2Click reads the box for the ward condition under
    // every option, and a tick left behind would go on acting unseen.
    if (!avaliados)
        w_IncluirAltas->setChecked(false);
    w_IncluirAltas->setVisible(avaliados);
}

// Rewrites the condition lines from the filters, binds the parameters and opens the list. Text
// comes before parameters, since the lines decide which parameters exist.
void TPrincipal::Button2Click()
{
    using namespace WS_UNIDADE;
    db::DataSet& d = *Interconsulta;
    d.close();
    db::SqlText& sql = d.sql();
    // Leaves a line alone when its text is already right, so an unchanged filter does not touch
    // the query.
    auto linha = [&sql](int numero, const QString& texto) {
        if (sql.line(numero) != texto)
            sql.setLine(numero, texto);
    };
    const bool altas = w_IncluirAltas->isChecked();
    // An invalid QVariant stands for "no filter", here and for the ward.
    const QVariant especialidade = w_Especialidade->currentIndex() >= 0 ? w_Especialidade->currentData() : QVariant();
    const QVariant setor = w_setor->currentIndex() >= 0 ? w_setor->currentData() : QVariant();
    // The consulted specialty is the item's, the one the list shows and the drop-down offers.
    linha(Especialidade, especialidade.isValid() ? QStringLiteral("AND X.ESPECIALIDADE = :ESPECIALIDADE") : QString());
    // Normally the ward is that of the first open stay. With discharges included, the DATAFIM test
    // is dropped, because a discharged patient may have no open stay left; the lowest-numbered
    // stay then decides, open or closed.
    linha(Setor, !setor.isValid() ? QString()
                 : altas ? QStringLiteral("AND (SELECT FIRST 1 I.A_ALA FROM INTER4 I WHERE I.CODIGOINT = H.CODIGOCPS "
                                          "ORDER BY I.INTER4NO) = :SETOR")
                         : QStringLiteral("AND (SELECT FIRST 1 I.A_ALA FROM INTER4 I WHERE I.CODIGOINT = H.CODIGOCPS "
                                          "AND I.DATAFIM IS NULL ORDER BY I.INTER4NO) = :SETOR"));
    linha(Opcao, OpcaoPendentes->isChecked()   ? QStringLiteral("AND X.USERCOLETA IS NULL AND C.DATASAIDA IS NULL")
                 : OpcaoAvaliados->isChecked() ? (altas ? QStringLiteral("AND X.USERCOLETA IS NOT NULL")
                                                        : QStringLiteral("AND X.USERCOLETA IS NOT NULL AND C.DATASAIDA IS NULL"))
                                               : QStringLiteral("AND C.DATASAIDA IS NULL"));
    d.param(QStringLiteral("DE")).setValue(QDateTime(data1->date(), QTime(0, 0)));
    // The limit is the midnight that ends the last day: with 10 March in data2 it is 11 March
    // 00:00, so a request made on the 10th at 18:30 is found.
    d.param(QStringLiteral("ATE")).setValue(QDateTime(data2->date().addDays(1), QTime(0, 0)));
    // Bound under the same test that wrote the line; without the line the query has no such
    // parameter.
    if (especialidade.isValid())
        d.param(QStringLiteral("ESPECIALIDADE")).setValue(especialidade);
    if (setor.isValid())
        d.param(QStringLiteral("SETOR")).setValue(setor);
    d.open();
    // The export comes after the open, so the spreadsheet follows the filters just applied.
    if (cbexcel->isChecked())
        ExportaInterconsultaExcel();
}

void TPrincipal::InterconsultaCalcFields(db::DataSet& d)
{
    // The patient's name and birth date come with the row (a query per row made the list
    // of a large hospital slow to open).
    d.field(QStringLiteral("NOMEPACIENTE")).setValue(d.field(QStringLiteral("PACIENTE_NOME")).value());
    d.field(QStringLiteral("NASC")).setValue(d.field(QStringLiteral("PACIENTE_NASC")).value());
}

void TPrincipal::InterconsultaAfterPost(db::DataSet& d)
{
    // Saved: the work kept, the list read again, back to the same request.
    const QVariant sequencia = d.field(QStringLiteral("SEQUENCIA")).value();
    // This commits the shared transaction, so pending work of other users of TransFatura is made
    // permanent along with this row.
    Dados->conexoes().TransFatura->commitWork();
    d.close();
    d.open();
    // The request may have left the list: under "Pendentes", a row saved with USERCOLETA filled no
    // longer meets the condition, and there is nothing to go back to.
    d.locate(QStringLiteral("SEQUENCIA"), sequencia);
}

// Composes the message from the current row of the list, the institution's name and the logged-in
// user's mobile number for the reply. The caller makes sure there is a row; Empresas and Vendedor
// must be open as well.
QString TPrincipal::TextoWhatsappInterconsulta() const
{
    db::DataSet& d = *Interconsulta;
    const QString fim = QStringLiteral("\r\n");
    // The escaped bytes are the UTF-8 form of one emoji, written so that the text does not depend
    // on the source file's encoding. A request without a date keeps its "Data: " label with
    // nothing after it.
    return QString::fromUtf8("\xF0\x9F\x98\x84") + Dados->Empresas->field(QStringLiteral("RAZAOSOCIAL")).asString() +
           QString::fromUtf8("¿Olá!¿") +
           QStringLiteral("Estamos enviando mensagem para atendimento de interconsulta na especialidade ") +
           d.field(QStringLiteral("NOMEESPECIALIDADE")).asString() + QStringLiteral(" para o paciente ") +
           d.field(QStringLiteral("NOMEPACIENTE")).asString() + fim + QStringLiteral("Atend.:") +
           d.field(QStringLiteral("CODIGOCPS")).asString() + fim + QStringLiteral("Leito: ") +
           d.field(QStringLiteral("SETOR")).asString() + fim + QStringLiteral("Data: ") +
           (d.field(QStringLiteral("A_DATA1")).isNull()
                ? QString()
                : d.field(QStringLiteral("A_DATA1")).asDateTime().toString(QStringLiteral("dd/MM/yyyy"))) +
           fim + QStringLiteral("Solicitante: ") + d.field(QStringLiteral("NOMEMEDICO")).asString() + fim +
           QStringLiteral("Responder somente para o numero ") + Dados->Vendedor->field(QStringLiteral("CELULAR")).asString();
}

// Sends the notice for the current row to the number of the consulted specialty, not to the
// requesting doctor or the patient.
void TPrincipal::Button3Click()
{
    db::DataSet& d = *Interconsulta;
    if (!d.active() || d.isEmpty())
        return;
    const QString numero = d.field(QStringLiteral("WHATSAPP")).asString().trimmed();
    // Numbers made only of spaces count as missing, since the value was trimmed.
    if (numero.isEmpty()) {
        ui::Dialogs::information(
            QStringLiteral("O sistema só pode enviar mensagens para Especialidades com Whatsapp preenchidos"));
        return;
    }
    QString remetente;
    BuscaParametro(QStringLiteral("numerowhatappgw"), remetente);
    // 55 is Brazil's country code and goes in front unconditionally, so WHATSAPP has to hold the
    // number with its area code but without the country code; one stored with 55 would get it
    // twice.
    Dados->SendToWhatsapp(remetente, QStringLiteral("55") + numero, QStringLiteral("ofbihcsrzmsw"), QStringLiteral("text"),
                          TextoWhatsappInterconsulta(), QStringLiteral("S"));
}

// Makes the row's attendance the chosen one. The name field is passed explicitly as NOMEPACIENTE,
// the calculated field of this list, together with the mark of the list the choice comes from.
void TPrincipal::DBGrid21DblClick()
{
    db::DataSet& d = *Interconsulta;
    if (!d.active() || d.isEmpty())
        return;
    EscolheAtendimento(EscolhaDaLinha(d, ListaAtendimento::Interconsulta, QStringLiteral("NOMEPACIENTE")));
}
