// The inpatient list ("Internados"): today's bed occupancy with its patients, 15 rows at a
// time moved by the search box and the Up arrow, each row with its day's records and the
// sepsis indication, drawn in three-line cells with the patient's photo.
#include <QDate>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/xRotinasDatas.h"
#include "core/xRotinasDocumentos.h"
#include "core/xSGBD.h"
#include "data/xColunasInternado.h"
#include "data/xDados.h"
#include "data/xFotoPaciente.h"
#include "data/xIndicacaoSepse.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/Statement.h"
#include "data/xGradeLista.h"
#include "workstation/xPrincipal.h"
#include "data/xPrincipalDesenho.h"

namespace {
namespace WS_UNIDADE {

// Builds the inpatient tab, keeps its query in step with the search text and paints its cells.
// criaAbaInternados joins LeitoPac to DBGridPacientes through xLeitoPac, so it has to run before
// the list is opened or drawn. A search goes through AbreLeitoPac, which chooses the condition;
// ReabreLeitoPac repeats the last one for the current day. Opening the dataset empties the photo
// cache, and reading its rows runs LeitoPacCalcFields, whose results desenhaInternado later takes
// from the dataset. A double click hands the current row to EscolheAtendimento.
constexpr int LinhaCondicao = 9;

db::Database* bancoPrincipal()
{
    return Dados ? Dados->conexoes().Fatura : nullptr;
}

db::Transaction* transacaoPrincipal()
{
    return Dados ? Dados->conexoes().TransFatura : nullptr;
}

// A null date gives an empty string, so the hint of a patient without a birth date still forms. In
// Qt's format the month must be the capital MM; mm would print minutes.
QString dataBr(const db::Field& f)
{
    return f.isNull() ? QString() : f.asDateTime().toString(QStringLiteral("dd/MM/yyyy"));
}

}  // namespace WS_UNIDADE
}  // namespace

// The order matters here: the dataset gets its text, calculated fields and callbacks first, then
// the data source wraps it, and the grid is attached last. The window is the parent of both
// datasets and of the data source, so it owns them.
void TPrincipal::criaAbaInternados()
{
    using db::FieldKind;
    using db::FieldType;
    LeitoPac = new db::DataSet(WS_UNIDADE::bancoPrincipal(),
                               WS_UNIDADE::transacaoPrincipal(), this);
    LeitoPac->setObjectName(QStringLiteral("LeitoPac"));
    // FIRST 15 applies after ORDER BY, so a condition on the name gives the 15 names that follow
    // it alphabetically, which is how the list pages. FOTO is only a blank placeholder: it gives
    // the grid a column to bind to, and the picture is fetched while the cell is painted.
    LeitoPac->sql().setLines({
        "SELECT FIRST 15 P.A_NOME AS NOMEPACIENTE, P.NASC, P.SEXO, P.MAE, COALESCE(O.GRUPOSUS, '00') AS GRUPOSUS,",
        "O.PRINCIPAL, O.CODLEITO AS LEITO, O.LEITO AS A_NOME, L.ANDAR, O.CODIGOCPS, O.CODIGOPAC, O.CORONAVIRUS,",
        "O.CODCONVENIO, CV.A_NOME AS CONVENIO, CV.FROMCONVENIO, O.DATA AS A_DATAFAT, M.A_NOME AS MEDICO, O.A_TIPO,",
        "CAST(' ' AS VARCHAR(1)) AS FOTO, AL.A_NOME AS NOMEALA, C.AUTISTA",
        "FROM OCUPLEITO2025(:DIA, 'S', '23:59') O",
        "INNER JOIN LEITOS L ON (L.LEITO = O.CODLEITO) INNER JOIN ALAS AL ON (AL.A_ALA = L.A_GRUPO)",
        "INNER JOIN CPS1 C ON (C.CODIGOCPS = O.CODIGOCPS) INNER JOIN CONVENIO CV ON (CV.CONVENIO = O.CODCONVENIO)",
        "INNER JOIN MEDICOS M ON (M.A_MEDICOS = O.CODMEDICO) INNER JOIN PACIENTE P ON (P.CODIGOPAC = O.CODIGOPAC)",
        "",
        "ORDER BY P.A_NOME",
    });
    // Read for the 15 rows listed only, not for every occupied bed the order runs over.
    LeitoPac->addField(QStringLiteral("ALTAMEDICA"), FieldType::DateTime, 0, FieldKind::Calculated);
    LeitoPac->addField(QStringLiteral("PRESCRICAO"), FieldType::Integer, 0, FieldKind::Calculated);
    LeitoPac->addField(QStringLiteral("IDADE"), FieldType::Integer, 0, FieldKind::Calculated);
    LeitoPac->addField(QStringLiteral("TEMPERATURA"), FieldType::Float, 0, FieldKind::Calculated);
    LeitoPac->addField(QStringLiteral("SEPSE"), FieldType::Integer, 0, FieldKind::Calculated);
    LeitoPac->addField(QStringLiteral("PRESCRICAOTRAVADA"), FieldType::String, 1, FieldKind::Calculated);
    LeitoPac->addField(QStringLiteral("EVOLUCAO"), FieldType::Integer, 0, FieldKind::Calculated);
    LeitoPac->addField(QStringLiteral("EXAMES"), FieldType::Integer, 0, FieldKind::Calculated);
    LeitoPac->addField(QStringLiteral("PROCEDIMENTO"), FieldType::String, 200, FieldKind::Calculated);
    LeitoPac->onCalcFields = [this](db::DataSet& d) { LeitoPacCalcFields(d); };
    // Photos are kept for one opening of the list. Clearing them here means that a photo changed
    // in the meantime shows after the next search or reload.
    LeitoPac->beforeOpen = [this](db::DataSet&) { fotosGrade_.clear(); };
    xLeitoPac = new db::DataSource(LeitoPac, this);
    xLeitoPac->setObjectName(QStringLiteral("xLeitoPac"));

    TabQ = new db::DataSet(WS_UNIDADE::bancoPrincipal(),
                           WS_UNIDADE::transacaoPrincipal(), this);
    TabQ->setObjectName(QStringLiteral("TabQ"));
    // The strict comparison with descending order yields the nearest name before the text. With
    // ANA, MARCOS and MARIA in bed and MARIA in the box, it returns MARCOS; several patients
    // called MARIA are passed in one step.
    TabQ->sql().setLines({"SELECT FIRST 1 P.A_NOME FROM OCUPLEITO2020(:DIA, 'S') O",
                          "INNER JOIN PACIENTE P ON (P.CODIGOPAC = O.CODIGOPAC)", "WHERE P.A_NOME < :NOME",
                          "ORDER BY P.A_NOME DESC"});

    DBGridPacientes = new TGradeLista("DBGridPacientes", TabListaInternados);
    DBGridPacientes->setDataSource(xLeitoPac);
    // The field names double as keys: desenhaInternado picks what to paint by comparing them, so
    // renaming one here without changing it there leaves the cell with its background only. The
    // CONVENIO column also shows the doctor and the procedure.
    const struct {
        const char* campo;
        const char* titulo;
        int largura;
    } colunas[] = {
        {"FOTO", "", 44},
        {"CORONAVIRUS", "VSR", 34},
        {"SEPSE", "Sepse", 38},
        {"PRESCRICAO", "Presc.", 40},
        {"EVOLUCAO", "Evol.", 38},
        {"EXAMES", "Exame", 40},
        {"NOMEPACIENTE", "Paciente", 330},
        {"CODIGOCPS", "Atend.", 60},
        {"A_NOME", "Unidade de Internação/Leito", 190},
        {"A_DATAFAT", "Internado", 90},
        {"CONVENIO", "Profissional/Convênio", 260},
    };
    // Titles are decoded as UTF-8 because one has accented letters; the field names are plain
    // ASCII, where Latin-1 is enough.
    for (const auto& c : colunas)
        DBGridPacientes->addColumn(QString::fromLatin1(c.campo), QString::fromUtf8(c.titulo), c.largura);
    // 48 pixels hold the three text lines that desenhaInternado writes at offsets 0, 16 and 32.
    // Change the height and the offsets together.
    DBGridPacientes->AjustaAlturaLinhas(48);
    DBGridPacientes->desenhaCelula = [this](QPainter* p, const QStyleOptionViewItem& o, const QModelIndex& i) {
        return desenhaInternado(p, o, i);
    };
    DBGridPacientes->teclaAntes = [this](QKeyEvent* tecla) { return DBGridPacientesKeyDown(tecla); };
    DBGridPacientes->onDblClick = [this](ui::DBGrid&) { DBGridPacientesDblClick(); };

    auto* layout = new QVBoxLayout(TabListaInternados);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Panel5);
    Panel5->hide();
    layout->addWidget(DBGridPacientes, 1);
}

// Digits alone search the attendance number, other text the patient's name, and an empty text
// lists from the first name. "MAR" starts the list at the first name not below MAR, or, with
// w_BuscaParcial checked, keeps only names that contain it.
void TPrincipal::AbreLeitoPac(const QString& busca)
{
    LeitoPac->close();
    const QString texto = busca;
    QString condicao;
    if (!texto.isEmpty()) {
        if (SoNumeros(texto))
            condicao = QStringLiteral("WHERE O.CODIGOCPS = :BUSCA");
        else if (w_BuscaParcial->isChecked())
            condicao = QStringLiteral("WHERE P.A_NOME CONTAINING :BUSCA");
        else
            condicao = QStringLiteral("WHERE P.A_NOME >= :BUSCA");
    }
    // The text is rewritten only when the kind of search changes. Going from "MAR" to "MARI"
    // leaves the statement as it is and changes just the value of BUSCA.
    if (LeitoPac->sql().line(WS_UNIDADE::LinhaCondicao) != condicao)
        LeitoPac->sql().setLine(WS_UNIDADE::LinhaCondicao, condicao);
    const QDate hoje = QDate::currentDate();
    // Values are set after the text is final. BUSCA exists in the statement only when there is a
    // condition, hence the test before it is filled.
    LeitoPac->param(QStringLiteral("DIA")).setValue(hoje);
    if (!condicao.isEmpty()) {
        if (SoNumeros(texto)) {
            // A number no attendance can have finds nothing.
            bool cabe = false;
            // toInt fails above 2147483647, so a longer run of digits, such as 99999999999, is
            // replaced by -1 instead of raising an error or searching a truncated number.
            const int numero = texto.toInt(&cabe);
            LeitoPac->param(QStringLiteral("BUSCA")).setValue(cabe ? numero : -1);
        } else {
            LeitoPac->param(QStringLiteral("BUSCA")).setValue(texto);
        }
    }
    LeitoPac->open();
}

void TPrincipal::ReabreLeitoPac()
{
    // The condition and its value stay with the dataset from the last search or clearing;
    // only the day is today's again. The row the user stood on stays current.
    const QVariant atual = LeitoPac->active() && !LeitoPac->isEmpty()
                               ? LeitoPac->field(QStringLiteral("CODIGOCPS")).value()
                               : QVariant();
    // The attendance number is copied before this close because the fields belong to the open row.
    // If the list was closed or empty there is nothing to return to, and the cursor stays where
    // opening leaves it.
    LeitoPac->close();
    LeitoPac->param(QStringLiteral("DIA")).setValue(QDate::currentDate());
    LeitoPac->open();
    if (atual.isValid() && !atual.isNull())
        LeitoPac->locate(QStringLiteral("CODIGOCPS"), atual);
}

// Without a database the calculated columns are left unfilled. desenhaInternado tests PRESCRICAO,
// EVOLUCAO and EXAMES for null before it draws their icons.
void TPrincipal::LeitoPacCalcFields(db::DataSet& d)
{
    // Every column on every read, whichever tab is active: what the list shows must not
    // depend on where the user stood when it was read.
    if (db::Database* banco = WS_UNIDADE::bancoPrincipal())
        CalculaColunasInternado(d, *banco, WS_UNIDADE::transacaoPrincipal());
}

// Only looks the name up and changes the box; the list itself is reopened by Timer1Timer, since
// setText runs the box's change handler and that marks a search as pending.
bool TPrincipal::DBGridPacientesKeyDown(QKeyEvent* tecla)
{
    if (tecla->key() != Qt::Key_Up)
        return false;
    // One patient back: the greatest name of today's occupancy below the box's text
    // becomes the text, and the list pages from it after the pause.
    const QString texto = w_Busca->text();
    if (!texto.isEmpty()) {
        TabQ->close();
        TabQ->param(QStringLiteral("DIA")).setValue(QDate::currentDate());
        TabQ->param(QStringLiteral("NOME")).setValue(texto);
        TabQ->open();
        // The name is taken before the dataset closes. At the first patient of the day there is no
        // earlier name, and the box keeps its text.
        const QString anterior = TabQ->isEmpty() ? QString() : TabQ->field(QStringLiteral("A_NOME")).asString().trimmed();
        TabQ->close();
        if (!anterior.isEmpty())
            w_Busca->setText(anterior);
    }
    return false;   // the grid's cursor moves as well
}

// Called for each painted photo cell, so a patient's image is read once per opening and then
// served from fotosGrade_. A patient without a photo gets the grey figure in Image3.
QPixmap TPrincipal::fotoDaGrade(qint64 codigopac)
{
    const auto achada = fotosGrade_.constFind(codigopac);
    if (achada != fotosGrade_.constEnd())
        return *achada;
    QPixmap figura = Image3;
    // An exception must not leave this method: it is called between the painter's save and
    // restore, and would skip the restore.
    try {
        const std::optional<QByteArray> jpeg =
            FotoPaciente(SGBD ? SGBD->Imagens : nullptr, SGBD ? SGBD->TransImagens : nullptr, codigopac);
        if (jpeg) {
            QImage imagem;
            // A picture that cannot be decoded leaves the cell empty.
            figura = imagem.loadFromData(*jpeg) ? QPixmap::fromImage(imagem) : QPixmap();
        }
    } catch (...) {
        figura = QPixmap();   // a photo that cannot be read is skipped
    }
    // Failures are stored too, as an empty pixmap. Otherwise every repaint would query the image
    // database again for the same broken photo.
    fotosGrade_.insert(codigopac, figura);
    return figura;
}

// Takes the picture from the first tool button inside the shortcut panel, so the list shows the
// same symbol as the shortcut. The reserve icon serves when the panel, the button or its icon is
// absent.
QPixmap TPrincipal::figuraAtalho(QFrame* atalho, int iconeReserva) const
{
    if (atalho)
        if (auto* botao = atalho->findChild<QToolButton*>())
            if (!botao->icon().isNull())
                return botao->icon().pixmap(24, 24);
    return desenholistas::Icone(iconeReserva);
}

// Paints the whole cell, background included, and returns true on every path. Values come from the
// current record of LeitoPac, not from the index, which supplies only the column and the row
// number for the background.
bool TPrincipal::desenhaInternado(QPainter* p, const QStyleOptionViewItem& opcao, const QModelIndex& indice)
{
    using namespace WS_UNIDADE;
    db::DataSet& d = *LeitoPac;
    const QRect celula = opcao.rect;
    const bool selecionada = opcao.state & QStyle::State_Selected;
    const int sepse = d.field(QStringLiteral("SEPSE")).asInteger();
    p->save();
    p->fillRect(celula, selecionada ? (Dados ? Dados->CorSelecao : opcao.palette.highlight().color())
                                    : desenholistas::FundoInternado(indice.row() + 1, sepse,
                                                                     Dados ? Dados->CorDBGrid : QColor(0xEC, 0xEC, 0xEC)));
    p->setPen(selecionada ? opcao.palette.highlightedText().color() : QColor(Qt::black));
    const QString coluna = DBGridPacientes->columns()[size_t(indice.column())]->fieldName;
    // Centres a figure at its own size. In a 34 by 48 cell at the origin the centre is (16, 23),
    // so a 24 by 24 icon starts at (4, 11).
    auto icone = [&](const QPixmap& figura) {
        if (!figura.isNull())
            p->drawPixmap(QRect(celula.center() - QPoint(figura.width() / 2, figura.height() / 2), figura.size()), figura);
    };
    // The photo is stretched to fill the cell, without keeping its proportions.
    if (coluna == QLatin1String("FOTO")) {
        const QPixmap foto = fotoDaGrade(d.field(QStringLiteral("CODIGOPAC")).asLargeInt());
        if (!foto.isNull())
            p->drawPixmap(celula, foto);
    } else if (coluna == QLatin1String("CORONAVIRUS")) {
        icone(desenholistas::Icone(desenholistas::IconeVSR(d.field(QStringLiteral("CORONAVIRUS")).asString(),
                                                           d.field(QStringLiteral("AUTISTA")).asString())));
    } else if (coluna == QLatin1String("SEPSE")) {
        icone(desenholistas::Icone(
            desenholistas::IconeSepse(sepse, d.field(QStringLiteral("TEMPERATURA")).asFloat())));
    } else if (coluna == QLatin1String("PRESCRICAO")) {
        // Null means no icon at all. Otherwise PRESCRICAOTRAVADA decides: "S" takes the shortcut's
        // picture, any other value the fixed icon 8.
        if (!d.field(QStringLiteral("PRESCRICAO")).isNull())
            icone(d.field(QStringLiteral("PRESCRICAOTRAVADA")).asString().trimmed() == QLatin1String("S")
                      ? figuraAtalho(PanelPrescricao, 8)
                      : desenholistas::Icone(8));
    } else if (coluna == QLatin1String("EVOLUCAO")) {
        if (!d.field(QStringLiteral("EVOLUCAO")).isNull())
            icone(figuraAtalho(PanelEvolucao, 9));
    } else if (coluna == QLatin1String("EXAMES")) {
        if (!d.field(QStringLiteral("EXAMES")).isNull())
            icone(figuraAtalho(PanelExames, 10));
    } else if (desenholistas::DesenhaTextoInternado(p, celula, d, coluna)) {
    } else if (coluna == QLatin1String("CONVENIO")) {
        // Reached only when DesenhaTextoInternado, called in the condition above, answers false
        // for this column; a true answer ends the chain with nothing more to draw.
        desenholistas::EscreveNaCelula(p, celula, 0, d.field(QStringLiteral("CONVENIO")).asString(), 9, false);
        desenholistas::EscreveNaCelula(p, celula, 16, d.field(QStringLiteral("MEDICO")).asString(), 10, true);
        desenholistas::EscreveNaCelula(p, celula, 32, d.field(QStringLiteral("PROCEDIMENTO")).asString(), 8, false);
    }
    p->restore();
    return true;
}

void TPrincipal::DBGridPacientesDblClick()
{
    // A double click can come while the list is closed or has no rows, and then there is no record
    // to choose from.
    db::DataSet& d = *LeitoPac;
    if (!d.active() || d.isEmpty())
        return;
    EscolhaAtendimento e;
    e.lista = ListaAtendimento::Internados;
    e.nome = d.field(QStringLiteral("NOMEPACIENTE")).asString();
    e.codigocps = d.field(QStringLiteral("CODIGOCPS")).asLargeInt();
    e.codigopac = d.field(QStringLiteral("CODIGOPAC")).asLargeInt();
    // The hint reads "Nasc:dd/MM/yyyy (n anos), ward - bed"; A_NOME is the bed's name here, while
    // the patient's name is in NOMEPACIENTE.
    e.dica = QStringLiteral("Nasc:") + WS_UNIDADE::dataBr(d.field(QStringLiteral("NASC"))) +
             QStringLiteral(" (") + d.field(QStringLiteral("IDADE")).asString() + QStringLiteral(" anos), ") +
             d.field(QStringLiteral("NOMEALA")).asString() + QStringLiteral(" - ") +
             d.field(QStringLiteral("A_NOME")).asString();
    EscolheAtendimento(e);
}
