/*
 * Lists professionals nine at a time as cards with photo, registration, specialties and phones,
 * and gives the caller the chosen code. A pause in typing or a new choice of type ends in filtra,
 * which builds the conditions from box, ticks and type and reloads Query1 when the result differs
 * from what was last loaded. Query1 fills each row's specialties through a second query, while
 * photos are read as the grid asks for them and kept in fotos_ until the list is reloaded. Moving
 * through the focused grid writes the row's name into the box, which starts a new search.
 */
#include "data/consulta/pickers/xConsultaMedicos.h"

#include <QHBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>

#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/Modal.h"
#include "core/xSGBD.h"

TConsultaMedicos* ConsultaMedicos = nullptr;

TConsultaMedicos* CriaConsultaMedicos(QWidget* parent)
{
    // One instance serves the whole process; the parent given to later calls is ignored.
    if (!ConsultaMedicos)
        ConsultaMedicos = new TConsultaMedicos(parent);
    return ConsultaMedicos;
}

void DestroiConsultaMedicos()
{
    // The destructor clears the global pointer, so this may be called again and the picker may be
    // created anew.
    delete ConsultaMedicos;
}

namespace {

// FIRST 9 caps the list, so names further on are reached by changing the search text. The inner
// join leaves out a professional whose ESPECIAL matches no specialty, while the left join keeps
// those without a group.
const QStringList selecaoMedicos = {
    "SELECT FIRST 9 MEDICOS.A_MEDICOS, MEDICOS.A_NOME, MEDICOS.A_CREMEB, MEDICOS.A_GRUPOM, MEDICOS.SUS,",
    "MEDICOS.CNES, MEDICOS.EMAIL, MEDICOS.TELEFONE1, MEDICOS.TELEFONE3, GRUPOMED.A_NOMEGRUPO, MEDICOS.A_CPF,",
    "MEDICOS.ATIVO, MEDICOS.UFCREMEB, MEDICOS.AMB, MEDICOS.EME, MEDICOS.INTER FROM MEDICOS",
    "INNER JOIN ESPECIALIDADE ON (MEDICOS.ESPECIAL = ESPECIALIDADE.CODESP)",
    "LEFT JOIN GRUPOMED ON (MEDICOS.A_GRUPOM = GRUPOMED.A_GRUPOM)",
};
// With FIRST 9 the order also decides which rows are returned: the nine lowest names that meet the
// conditions.
const QString ordemMedicos = QStringLiteral("ORDER BY MEDICOS.A_NOME");
// A null ATIVO counts as active. The brackets are needed because filtra joins this to other
// conditions with AND.
const QString medicosAtivos = QStringLiteral("(MEDICOS.ATIVO = 'S' OR MEDICOS.ATIVO IS NULL)");
const QString todos = QStringLiteral("Todos");

// The photo as the image bank keeps it, read from the image database when there is one.
QImage fotoDoBanco(int medico)
{
    // Without an image database the result is a null image, which foto replaces with the standard
    // drawing.
    if (!SGBD || !SGBD->Imagens)
        return {};
    try {
        db::DataSet imag(SGBD->Imagens, SGBD->TransImagens);
        imag.sql().setLines({"SELECT IMAGEM", "FROM IMAGENS", "WHERE TIPO = :TIPO AND NOME='FOTO'"});
        // The key is the word and the code run together: professional 12 is looked up as
        // medicos12.
        imag.param(QStringLiteral("TIPO")).setValue(QStringLiteral("medicos") + QString::number(medico));
        imag.open();
        if (imag.isEmpty())
            return {};
        // The format is fixed, so bytes that do not decode as JPEG give a null image.
        return QImage::fromData(imag.field(QStringLiteral("IMAGEM")).asBytes(), "JPEG");
    } catch (...) {
        return {};   // a photo that cannot be read is skipped
    }
}

QImage desenhaFotoPadrao()
{
    // The size matches the 48-pixel rows and the 48-pixel photo column.
    QImage img(48, 48, QImage::Format_RGB32);
    img.fill(QColor(0xE0, 0xE0, 0xE0));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x90, 0x90, 0x90));
    p.drawEllipse(QRect(16, 8, 16, 16));
    // Reaches from 28 to 56, so the image's lower edge at 48 cuts the ellipse and leaves the shape
    // of shoulders under the head.
    p.drawEllipse(QRect(8, 28, 32, 28));
    return img;
}

}  // namespace

TConsultaMedicos::TConsultaMedicos(QWidget* parent) : TConsultaEspecializada(parent, new TGradeCartoes)
{
    setObjectName(QStringLiteral("ConsultaMedicos"));
    setWindowTitle(QStringLiteral(" Profissionais"));
    CaixaAlta = true;
    resize(800, 560);
    Grade = static_cast<TGradeCartoes*>(DBGrid1);
    BitBtn2->setText(QStringLiteral("&Fim"));

    LimparConsulta = new QPushButton(QStringLiteral("Limpar Consulta"), PanelTopo);
    LimparConsulta->setAutoDefault(false);
    linhaTopo->addWidget(LimparConsulta);
    auto* tipo = new QLabel(QStringLiteral("Tipo"), PanelTopo);
    tipo->setStyleSheet(QStringLiteral("color: white;"));
    linhaTopo->addWidget(tipo);
    TipoProfissional = new QComboBox(PanelTopo);
    TipoProfissional->setObjectName(QStringLiteral("TipoProfissional"));
    linhaTopo->addWidget(TipoProfissional);
    SoAtivos = new QCheckBox(QStringLiteral("Só Ativo"), PanelTopo);
    SoAtivos->setObjectName(QStringLiteral("SoAtivos"));
    SoAtivos->setChecked(true);
    SoAtivos->setStyleSheet(QStringLiteral("color: white;"));
    linhaTopo->addWidget(SoAtivos);
    w_BuscaParcial = new QCheckBox(QStringLiteral("Busca Parcial"), PanelTopo);
    w_BuscaParcial->setObjectName(QStringLiteral("w_BuscaParcial"));
    w_BuscaParcial->setStyleSheet(QStringLiteral("color: white;"));
    linhaTopo->addWidget(w_BuscaParcial);

    db::Database* banco = Dados ? Dados->conexoes().Fatura : nullptr;
    db::Transaction* transacao = Dados ? Dados->conexoes().TransFatura : nullptr;
    Query1 = new db::DataSet(banco, transacao, this);
    Query1->setObjectName(QStringLiteral("Query1"));
    TabQ = new db::DataSet(banco, transacao, this);
    // Set once, since the name is the one thing that changes between calls. Descending order makes
    // the first row the nearest smaller name.
    TabQ->sql().setLines({"SELECT FIRST 1 MEDICOS.A_NOME FROM MEDICOS", "INNER JOIN ESPECIALIDADE ON (MEDICOS.ESPECIAL = ESPECIALIDADE.CODESP)",
                          "WHERE MEDICOS.A_NOME < CAST(:NOME AS VARCHAR(200))", "ORDER BY MEDICOS.A_NOME DESC"});
    // Must exist before Query1 is opened, because the calculation of its rows runs this query.
    Especialidades = new db::DataSet(banco, transacao, this);
    Especialidades->sql().setLines({"SELECT ESPECIALIDADE.NOME FROM DEFPROF1",
                                    "INNER JOIN ESPECIALIDADE ON (ESPECIALIDADE.CODESP = DEFPROF1.ESPECIALIDADE)",
                                    "WHERE DEFPROF1.A_MEDICOS = :A_MEDICOS AND DEFPROF1.ATIVO = 'S'",
                                    "ORDER BY ESPECIALIDADE.NOME"});
    montaQuery1();
    DataSource->setDataSet(Query1);

    // PRONTUARIO is a calculated field that gets no value; it gives the photo a column, and foto
    // tests for its name.
    Grade->addColumn(QStringLiteral("PRONTUARIO"), QStringLiteral("Foto"), 48);
    Grade->addColumn(QStringLiteral("A_NOME"), {}, 360);
    Grade->addColumn(QStringLiteral("A_MEDICOS"), {}, 60);
    Grade->addColumn(QStringLiteral("TELEFONE1"), {}, 120);
    Grade->addColumn(QStringLiteral("A_NOMEGRUPO"), QStringLiteral("Grupo"), 120);
    Grade->addColumn(QStringLiteral("AMB"), {}, 50);
    Grade->addColumn(QStringLiteral("EME"), {}, 50);
    Grade->addColumn(QStringLiteral("INTER"), {}, 50);
    Grade->alturaLinhas(48);
    Grade->cartao = [this](int linha, const QString& campo, bool atual) { return Cartao(linha, campo, atual); };
    Grade->figura = [this](int linha, const QString& campo) { return foto(linha, campo); };
    fotoPadrao_ = desenhaFotoPadrao();

    // Filled before the combo box is connected, and with its signals blocked, so loading the types
    // starts no search.
    carregaTipos();

    ui::connect(LimparConsulta, &QPushButton::clicked, this, [this] { LimparConsultaClick(); });
    ui::connect(TipoProfissional, &QComboBox::currentIndexChanged, this, [this] { TipoProfissionalChange(); });
    // A click on a column title reads the same statement again and drops the kept photos; the
    // order of the rows stays by name.
    ui::connect(Grade->horizontalHeader(), &QHeaderView::sectionClicked, this, [this] {
        Query1->close();
        fotos_.clear();
        Query1->open();
    });
    // Rows also change when a search reloads the list. The focus is then usually in the box, and
    // the test keeps the typed text from being replaced.
    Query1->afterScroll = [this](db::DataSet&) {
        if (Grade->hasFocus())
            LinhaMudou();
    };
}

TConsultaMedicos::~TConsultaMedicos()
{
    if (ConsultaMedicos == this)
        ConsultaMedicos = nullptr;
}

void TConsultaMedicos::montaQuery1()
{
    using db::FieldType;
    Query1->addField(QStringLiteral("A_MEDICOS"), FieldType::Integer).displayLabel = QStringLiteral("Codigo");
    Query1->addField(QStringLiteral("A_NOME"), FieldType::String, 40).displayLabel = QStringLiteral("Nome do Profissional");
    Query1->addField(QStringLiteral("A_CREMEB"), FieldType::String, 15).displayLabel = QStringLiteral("Cons. Regional");
    Query1->addField(QStringLiteral("TELEFONE1"), FieldType::String, 11).displayLabel = QStringLiteral("Telefone");
    Query1->addField(QStringLiteral("TELEFONE3"), FieldType::String, 11).displayLabel = QStringLiteral("Celular");
    Query1->addField(QStringLiteral("A_NOMEGRUPO"), FieldType::String, 40).displayLabel = QStringLiteral("Nome do Grupo");
    Query1->addField(QStringLiteral("A_CPF"), FieldType::String, 11).displayLabel = QStringLiteral("C.P.F.");
    Query1->addField(QStringLiteral("AMB"), FieldType::String, 1).displayLabel = QStringLiteral("Eletivo");
    Query1->addField(QStringLiteral("EME"), FieldType::String, 1).displayLabel = QStringLiteral("Emerg.");
    Query1->addField(QStringLiteral("INTER"), FieldType::String, 1).displayLabel = QStringLiteral("Intern.");
    Query1->addField(QStringLiteral("ESPECIALIDADES"), FieldType::String, 200, db::FieldKind::Calculated);
    Query1->addField(QStringLiteral("PRONTUARIO"), FieldType::String, 1, db::FieldKind::Calculated);
    // Runs one query for a row's specialties and joins the names, for example CARDIOLOGIA,
    // PEDIATRIA. The limit of nine rows keeps the number of these queries small.
    Query1->onCalcFields = [this](db::DataSet& ds) {
        QStringList nomes;
        // Closed first so that the opening below runs with this row's code and not with the one
        // before.
        Especialidades->close();
        Especialidades->param(QStringLiteral("A_MEDICOS")).setValue(ds.field(QStringLiteral("A_MEDICOS")).asInteger());
        Especialidades->open();
        for (; !Especialidades->eof(); Especialidades->next())
            nomes << Especialidades->field(QStringLiteral("NOME")).asString();
        Especialidades->close();
        // Cut to 200 characters, the size the field was declared with.
        ds.field(QStringLiteral("ESPECIALIDADES")).setValue(nomes.join(QStringLiteral(", ")).left(200));
    };

    // The opening filter: the active professionals.
    QStringList linhas = selecaoMedicos;
    linhas << QStringLiteral("WHERE ") + medicosAtivos << ordemMedicos;
    Query1->sql().setLines(linhas);
    // This filter has no condition on the name, while filtra always adds one, so the first call of
    // filtra loads the list.
    filtroAtual_ = Query1->sql().text();
}

void TConsultaMedicos::carregaTipos()
{
    // clear and addItem change the current index, which would otherwise call
    // TipoProfissionalChange and search once the box is connected.
    const QSignalBlocker bloqueio(TipoProfissional);
    TipoProfissional->clear();
    // Stays at index 0, the position filtra takes to mean no condition on the group.
    TipoProfissional->addItem(todos);
    if (!Dados)
        return;
    db::DataSet grupos(Dados->conexoes().Fatura, Dados->conexoes().TransFatura);
    grupos.sql().setLines({"SELECT A_NOMEGRUPO FROM GRUPOMED", "ORDER BY A_NOMEGRUPO"});
    grupos.open();
    for (; !grupos.eof(); grupos.next())
        TipoProfissional->addItem(grupos.field(QStringLiteral("A_NOMEGRUPO")).asString());
}

int TConsultaMedicos::Show()
{
    // Opens with the statement of the last search: neither this method nor FormActivate resets the
    // filter, the box or the ticks. Dropping the photos lets changed ones be read again.
    Query1->close();
    fotos_.clear();
    Query1->open();
    return ui::Modal::exec(*this);
}

QString TConsultaMedicos::A_MEDICOS() const
{
    // The list stays open, so the code can be read more than once; a closed or empty list gives an
    // empty text.
    if (!Query1->active() || Query1->isEmpty())
        return {};
    return QString::number(Query1->field(QStringLiteral("A_MEDICOS")).asInteger());
}

void TConsultaMedicos::FormActivate()
{
    Grade->alturaLinhas(48);
}

void TConsultaMedicos::Timer1Timer()
{
    // The height is set again at each tick, before a search that may reload the list.
    Grade->alturaLinhas(48);
    TConsultaEspecializada::Timer1Timer();
}

void TConsultaMedicos::Pesquisa()
{
    filtra();
}

void TConsultaMedicos::TipoProfissionalChange()
{
    filtra();
    Grade->alturaLinhas(48);
}

// Builds the list's conditions in one of three ways: a text starting with % is taken as the user's
// own pattern, the partial tick looks for the words anywhere in the name, and otherwise the list
// starts at the typed text. CAR without the tick therefore shows CARLA and, if there is room,
// later names such as DIEGO.
void TConsultaMedicos::filtra()
{
    const QString texto = SemBrancosFinais(w_Busca->text());
    const bool parcial = w_BuscaParcial->isChecked();
    QVariantMap parametros;
    QString nome;
    if (texto.startsWith(QLatin1Char('%'))) {
        // The user wrote the pattern himself.
        nome = QStringLiteral("MEDICOS.A_NOME LIKE CAST(:BUSCA AS VARCHAR(200))");
        parametros.insert(QStringLiteral("BUSCA"), texto.toUpper());
    } else if (parcial) {
        QString termo = texto.trimmed().toUpper();
        // Replaces up to three blanks, so other names may stand between the words: ana maria souza
        // becomes %ANA%%MARIA%%SOUZA%. A fourth blank stays and has to match as a blank.
        for (int i = 0; i < 3; ++i) {
            const qsizetype branco = termo.indexOf(QLatin1Char(' '));
            if (branco < 0)
                break;
            termo.replace(branco, 1, QStringLiteral("%%"));
        }
        nome = QStringLiteral("MEDICOS.A_NOME LIKE CAST(:BUSCA AS VARCHAR(200))");
        parametros.insert(QStringLiteral("BUSCA"), QLatin1Char('%') + termo + QLatin1Char('%'));
    } else {
        nome = QStringLiteral("MEDICOS.A_NOME >= CAST(:BUSCA AS VARCHAR(200))");
        parametros.insert(QStringLiteral("BUSCA"), texto.trimmed().toUpper());
    }
    QStringList condicoes{nome};
    if (SoAtivos->isChecked())
        condicoes << medicosAtivos;
    const QString tipo = TipoProfissional->currentText();
    if (TipoProfissional->currentIndex() > 0) {
        condicoes << QStringLiteral("GRUPOMED.A_NOMEGRUPO = :TIPO");
        parametros.insert(QStringLiteral("TIPO"), tipo);
    }
    QStringList linhas = selecaoMedicos;
    linhas << QStringLiteral("WHERE ") + condicoes.join(QStringLiteral(" AND ")) << ordemMedicos;
    const QString filtro = linhas.join(QLatin1Char('\n'));
    // An unchanged search keeps the rows, the current position and the photos.
    if (filtro != filtroAtual_ || parametros != parametrosAtuais_) {
        fotos_.clear();
        trocaLista(*Query1, linhas, parametros);
        filtroAtual_ = filtro;
        parametrosAtuais_ = parametros;
    }
    // Done whether or not the list was reloaded, so a change of type during a typing pause does
    // not lead to a second search.
    Busca.Reinicia();
}

void TConsultaMedicos::LimparConsultaClick()
{
    // Clearing a filled box signals a text change, and the list follows when the pause has passed.
    w_Busca->clear();
    w_Busca->setFocus();
    Grade->alturaLinhas(48);
}

void TConsultaMedicos::NomeAnterior()
{
    TabQ->close();
    // In capitals, as filtra binds its terms, so both compare the names in the same way.
    TabQ->param(QStringLiteral("NOME")).setValue(SemBrancosFinais(w_Busca->text()).toUpper());
    escreveNomeAnterior(*TabQ);
}

void TConsultaMedicos::LinhaMudou()
{
    // Without the partial tick the name goes into the box, and the search that follows makes the
    // list start from that row.
    linhaSegueBusca(*Query1, w_BuscaParcial->isChecked());
    Grade->viewport()->update();
}

bool TConsultaMedicos::teclaGrade(QKeyEvent* event)
{
    if (!pedeNomeAnterior(*event, *Query1, w_BuscaParcial->isChecked()))
        return false;
    NomeAnterior();
    // Consumed, so the grid does not move on the same key.
    return true;
}

QList<LinhaCartao> TConsultaMedicos::Cartao(int linha, const QString& campo, bool atual)
{
    QList<LinhaCartao> linhas;
    // Two columns are drawn as cards; for the others the empty result says there are no lines.
    if (campo != QLatin1String("A_NOME") && campo != QLatin1String("TELEFONE1"))
        return linhas;
    // The row drawn need not be the current one, so the fields are read inside the callback.
    Query1->readDisplayRow(linha, [&] {
        auto valor = [&](const char* nome) { return Query1->field(QLatin1String(nome)).asString(); };
        QColor cor = atual ? palette().color(QPalette::HighlightedText) : QColor(Qt::black);
        // Comes after the choice for the current row, so an inactive professional stays red when
        // selected.
        if (valor("ATIVO") == QLatin1String("N"))
            cor = Qt::red;
        if (campo == QLatin1String("A_NOME")) {
            linhas << LinhaCartao{valor("A_NOME") + QLatin1Char(' '), 0, 10, true, cor};
            linhas << LinhaCartao{QStringLiteral("CR:") + valor("A_CREMEB") + QLatin1Char('/') + valor("UFCREMEB") +
                                      QStringLiteral("  CPF:") + valor("A_CPF"),
                                  16, 9, false, cor};
            linhas << LinhaCartao{QStringLiteral("Especialidades: ") + valor("ESPECIALIDADES"), 32, 9, false, cor};
        } else {
            linhas << LinhaCartao{FormataTelefone(valor("TELEFONE1")) + QLatin1Char(' '), 0, 10, true, cor};
            linhas << LinhaCartao{FormataTelefone(valor("TELEFONE3")), 16, 9, false, cor};
        }
    });
    return linhas;
}

std::function<QImage(int medico)>& LeFotoMedico()
{
    // A local static is built on first use, so a reader can be assigned however early that
    // happens. While it is empty, foto reads from the image database.
    static std::function<QImage(int)> f;
    return f;
}

QImage TConsultaMedicos::foto(int linha, const QString& campo)
{
    if (campo != QLatin1String("PRONTUARIO"))
        return {};
    int medico = 0;
    Query1->readDisplayRow(linha, [&] { medico = Query1->field(QStringLiteral("A_MEDICOS")).asInteger(); });
    // Kept by professional and not by row number, so repainting a row costs no further query.
    auto achada = fotos_.constFind(medico);
    if (achada != fotos_.constEnd())
        return *achada;
    QImage img = LeFotoMedico() ? LeFotoMedico()(medico) : fotoDoBanco(medico);
    // The standard drawing is kept too, so a professional without a photo is looked up once until
    // fotos_ is cleared.
    if (img.isNull())
        img = fotoPadrao_;
    fotos_.insert(medico, img);
    return img;
}
