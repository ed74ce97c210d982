// The page "DICOM" of the book: the studies of the image archive's own database acquired
// between two dates, optionally of one modality, with the series of the chosen study and
// the images of the chosen series. The master user and the holders of "Modifica Estudos do
// PACS" may edit and delete the archive's rows, each change committed at once; the others
// only read them.
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/xSGBD.h"
#include "data/xAcessos.h"
#include "data/xDados.h"
#include "platform/db/DataSource.h"
#include "platform/db/EngineError.h"
#include "platform/db/Param.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/ExceptionGuard.h"
#include "reception/agenda/xRegMarcacao.h"

namespace {

const char* const kModalidades[] = {"Todos", "CR", "CT", "MR", "ES", "MG", "DX", "MN",
                                    "OT",    "PT", "RF", "RT", "SC", "US", "XA"};

struct ListaPacs {
    const char* nome;
    const char* tabela;
    const char* chave;
    QStringList linhas;
};

// The caller owns the data set, which leaves here closed and without a database; BotaoDICOMClick
// attaches the archive's connection and transaction before opening it.
std::unique_ptr<db::DataSet> listaDoArquivo(const ListaPacs& l)
{
    auto d = std::make_unique<db::DataSet>();
    d->setObjectName(QString::fromLatin1(l.nome));
    d->sql().setLines(l.linhas);
    // Edits and deletions go to this table, with the row found by this key column.
    d->setUpdateTable(QString::fromLatin1(l.tabela), QString::fromLatin1(l.chave));
    return d;
}

// Builds a grid over one list. Each pair in colunas is a field name and its title, and the columns
// appear in the order of the pairs.
ui::DBGrid* gradeDoArquivo(db::DataSet* d, QWidget* pai, const char* nome, QObject* dono,
                           std::initializer_list<std::pair<const char*, const char*>> colunas)
{
    auto* g = new ui::DBGrid(new db::DataSource(d, dono), pai);
    g->setObjectName(QString::fromLatin1(nome));
    for (const auto& [campo, titulo] : colunas)
        g->addColumn(QString::fromLatin1(campo), QString::fromUtf8(titulo));
    // Holders of the right may change and delete rows, but the grid does not let them append one.
    g->allowAppend = false;
    return g;
}

// Finds the key column from the data set's object name, so that one handler can serve the three
// lists. A name that matches neither test gets INSTANCEUID, which is how PacientesDICOM3 is
// answered; a further list would need its own test here.
QString chaveDaLista(const db::DataSet& d)
{
    const QString n = d.objectName();
    return n == QLatin1String("PacientesDICOM") ? QStringLiteral("STUDYUID")
           : n == QLatin1String("PacientesDICOM1") ? QStringLiteral("SERIESUID")
                                                   : QStringLiteral("INSTANCEUID");
}

}  // namespace

// Builds the page with its lists closed; nothing is read from the archive until BotaoDICOMClick
// runs. The widget DICOM must exist before this call.
void TRegMarcacao::montaPacs()
{
    PacientesDICOM = listaDoArquivo({"PacientesDICOM", "STUDIES", "STUDYUID",
                                     {QStringLiteral("SELECT * FROM STUDIES"), QStringLiteral("WHERE 1 = 0"),
                                      QStringLiteral("ORDER BY P_ENAME"), QStringLiteral("ASC")}});
    // The parameter bears the name of the studies' key field, so the master source set further
    // down can fill it from the current study. The images do the same with SERIESUID.
    PacientesDICOM1 = listaDoArquivo({"PacientesDICOM1", "SERIES", "SERIESUID",
                                      {QStringLiteral("SELECT * FROM SERIES WHERE STUDYUID = :STUDYUID"),
                                       QStringLiteral("ORDER BY SERIESNUMBER")}});
    PacientesDICOM3 = listaDoArquivo({"PacientesDICOM3", "IMAGES", "INSTANCEUID",
                                      {QStringLiteral("SELECT * FROM IMAGES WHERE SERIESUID = :SERIESUID"),
                                       QStringLiteral("ORDER BY IMGNO")}});
    auto* pagina = new QVBoxLayout(DICOM);
    auto* filtro = new QHBoxLayout;
    w_DataDICOM1 = new QDateEdit(QDate::currentDate(), DICOM);
    w_DataDICOM1->setObjectName(QStringLiteral("w_DataDICOM1"));
    w_DataDICOM2 = new QDateEdit(QDate::currentDate(), DICOM);
    w_DataDICOM2->setObjectName(QStringLiteral("w_DataDICOM2"));
    ComboBox1 = new QComboBox(DICOM);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    for (const char* m : kModalidades)
        ComboBox1->addItem(QString::fromLatin1(m));
    ComboBox1->setCurrentIndex(0);
    BotaoDICOM = new QPushButton(QStringLiteral("Consulta"), DICOM);
    BotaoDICOM->setObjectName(QStringLiteral("BotaoDICOM"));
    filtro->addWidget(new QLabel(QStringLiteral("Início"), DICOM));
    filtro->addWidget(w_DataDICOM1);
    filtro->addWidget(new QLabel(QStringLiteral("Final"), DICOM));
    filtro->addWidget(w_DataDICOM2);
    filtro->addWidget(new QLabel(QStringLiteral("Tipo de Exame"), DICOM));
    filtro->addWidget(ComboBox1);
    filtro->addWidget(BotaoDICOM);
    filtro->addStretch();
    pagina->addLayout(filtro);
    // The grid numbers do not follow the hierarchy: DBGrid7 shows the studies, DBGrid9 the series
    // and DBGrid8 the images.
    DBGrid7 = gradeDoArquivo(PacientesDICOM.get(), DICOM, "DBGrid7", this,
                             {{"P_PID", "PID"}, {"P_ENAME", ""}, {"P_SEX", ""}, {"P_AGE", ""}, {"LDATE", ""},
                              {"STUDYUID", ""}, {"STUDIES_IMAGE_TYPE", ""}, {"STUDYDESCRIPTION", ""}});
    DBGrid9 = gradeDoArquivo(PacientesDICOM1.get(), DICOM, "DBGrid9", this,
                             {{"SERIES_IMAGE_COUNT", ""}, {"SERIESUID", ""}, {"SERIESNUMBER", ""}, {"SERIES_DESC", ""},
                              {"SERIES_DATE", ""}, {"SERIES_IMAGETYPE", ""}});
    DBGrid8 = gradeDoArquivo(PacientesDICOM3.get(), DICOM, "DBGrid8", this,
                             {{"INSTANCEUID", ""}, {"IMGNO", ""}, {"IMAGETYPE", ""}, {"IMAGEDATE", ""},
                              {"STUDIESDATE", ""}, {"P_PID", ""}, {"SIZEX", ""}, {"SIZEY", ""}, {"PHOTOMETRIC", ""},
                              {"BITS", ""}, {"ABITS", ""}});
    // The stretch factors 2, 1 and 1 give the studies half of the spare height and the other two
    // lists a quarter each.
    pagina->addWidget(DBGrid7, 2);
    pagina->addWidget(DBGrid9, 1);
    pagina->addWidget(DBGrid8, 1);
    // Each list follows the chosen row of the one above it.
    PacientesDICOM1->setMasterSource(DBGrid7->dataSource());
    PacientesDICOM3->setMasterSource(DBGrid9->dataSource());
    // The grids start locked because the user's right is not looked up until the first query.
    for (ui::DBGrid* g : {DBGrid7, DBGrid9, DBGrid8}) {
        g->setGridReadOnly(true);
        g->setEditingEnabled(false);
    }
    // Posting and deleting share one handler, which receives the data set that changed and so
    // works on that list.
    for (db::DataSet* d : {PacientesDICOM.get(), PacientesDICOM1.get(), PacientesDICOM3.get()}) {
        d->afterPost = [this](db::DataSet& ds) { PacientesDICOMAfterPost(ds); };
        d->afterDelete = [this](db::DataSet& ds) { PacientesDICOMAfterPost(ds); };
    }
    ui::connect(BotaoDICOM, &QPushButton::clicked, this, [this] { BotaoDICOMClick(); });
}

// Runs the query in a fixed order: attach the closed lists to the archive, set the grids to the
// user's right, write the condition, bind its parameters, then open from the studies down.
void TRegMarcacao::BotaoDICOMClick()
{
    // Tested before any list is closed, so an unconfigured archive leaves the page as it was.
    if (!SGBD || !SGBD->Pacsdb)
        throw db::DataError(QStringLiteral("O banco de dados do PACS (pacsdb) não foi configurado."));
    // Closed from the images up to the studies, so that no detail list is still open when its
    // master closes. The connection and transaction are changed while the data set is closed, and
    // are taken afresh from SGBD at each query.
    for (db::DataSet* d : {PacientesDICOM3.get(), PacientesDICOM1.get(), PacientesDICOM.get()}) {
        d->close();
        d->setDatabase(SGBD->Pacsdb);
        d->setTransaction(SGBD->TransPacsdb);
    }
    // User 1 passes without the access check, which the short circuit skips. The right is worked
    // out again at each query, so a change in it takes effect at the next click.
    PodeModificarPACS = CodigoUsuarioLogado() == 1
                        || VerificaAcesso(QStringLiteral("Modifica Estudos do PACS"), 0, 0, 0, QStringLiteral("P"));
    for (ui::DBGrid* g : {DBGrid7, DBGrid9, DBGrid8}) {
        g->setGridReadOnly(!PodeModificarPACS);
        g->setEditingEnabled(PodeModificarPACS);
    }
    db::DataSet& estudos = *PacientesDICOM;
    QString condicao = QStringLiteral("WHERE (LDATE BETWEEN :DATA1 AND :DATA2)");
    const bool modalidade = ComboBox1->currentIndex() > 0;
    if (modalidade)
        condicao += QStringLiteral(" AND (STUDIES_IMAGE_TYPE = :MODALIDADE)");
    // The text must be in place before the parameters are set, since it is what names them. With
    // "CT" chosen it reads WHERE (LDATE BETWEEN :DATA1 AND :DATA2) AND (STUDIES_IMAGE_TYPE =
    // :MODALIDADE).
    estudos.sql().setLine(1, condicao);
    // The bounds are days at midnight: a study of the final day after midnight is outside.
    estudos.param(QStringLiteral("DATA1")).setValue(QDateTime(w_DataDICOM1->date(), QTime(0, 0)));
    estudos.param(QStringLiteral("DATA2")).setValue(QDateTime(w_DataDICOM2->date(), QTime(0, 0)));
    // The same flag guards the condition and its value, so MODALIDADE is bound just when the text
    // contains it.
    if (modalidade)
        estudos.param(QStringLiteral("MODALIDADE")).setValue(ComboBox1->currentText());
    // Masters open before details, so that the series and the images have a current row above them
    // to take their parameter from.
    estudos.open();
    PacientesDICOM1->open();
    PacientesDICOM3->open();
}

// Makes a change to one of the lists permanent, reads that list again and returns to the row it
// was on.
void TRegMarcacao::PacientesDICOMAfterPost(db::DataSet& d)
{
    const QString chave = chaveDaLista(d);
    // The key is read before the list is closed. After a deletion it belongs to the row the list
    // now stands on, and an emptied list gives a null value, which skips the search at the end.
    const QVariant atual = d.isEmpty() ? QVariant() : d.field(chave).value();
    // The three lists share this transaction, so the commit covers whatever is pending in any of
    // them.
    if (SGBD && SGBD->TransPacsdb)
        SGBD->TransPacsdb->commitWork();
    // Reading again also sorts again: a study whose P_ENAME was changed may come back in another
    // place, so the row is found by key and not by position.
    d.close();
    d.open();
    if (!atual.isNull())
        d.locate(chave, atual);
}
