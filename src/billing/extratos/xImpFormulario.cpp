/*
 * Gathers on one dialog the data a plan's form needs for an attendance. The key typed in
 * w_Paciente, or put there by SB2Click after a pick, fires w_PacienteChange, which closes the
 * lists, reads CPS1 and uses the keys found in its row to open the patient, the professionals and
 * the plan, while the procedures and exams open on the attendance key itself. The two grids follow
 * their data sets through data sources. The plan's kind finally selects an entry of Lista by
 * position.
 */
#include "billing/extratos/xImpFormulario.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "data/consulta/pickers/xConsultaAPac.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/Modal.h"

// The constructor gives the dialog the object name searched here, so a second call with the same
// owner finds the first dialog. The owner, as Qt parent, also deletes it.
TImpFormulario& TImpFormulario::De(QWidget& dono)
{
    // Direct children only: a dialog of the same name deeper inside the owner belongs to another
    // widget.
    auto* f = dono.findChild<TImpFormulario*>(QStringLiteral("ImpFormulario"), Qt::FindDirectChildrenOnly);
    return f ? *f : *new TImpFormulario(&dono);
}

TImpFormulario::TImpFormulario(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("ImpFormulario"));
    setWindowTitle(QStringLiteral("Impressão de Formulário de Convênio"));
    db::Database* banco = Dados->conexoes().Fatura;
    db::Transaction* tr = Dados->conexoes().TransFatura;
    // Creates a query without opening it; its parameters are known only once a key is entered. The
    // dialog is the parent and frees it.
    const auto lista = [&](const QString& sql) {
        auto* ds = new db::DataSet(banco, tr, this);
        ds->sql().setText(sql);
        return ds;
    };
    // CODIGOPAC, MEDRESP, SOLCREMEB and CONVENIO of this row are the keys of the queries below, so
    // they must stay in the column list.
    CPS1 = lista(QStringLiteral("SELECT MATRICULA, CODIGOPLA, CODIGOPAC, MEDRESP, SOLCREMEB, A_DATAFAT, A_HORA, A_CID, SOLDATA, "
                                "ATENDIMENTO, ANTECEDENTE, EXAME, DIAGNOSTICO, TRATAMENTO, RESULTADO, CONVENIO "
                                "FROM CPS1 WHERE CODIGOCPS = :CODIGOCPS"));
    Paciente = lista(QStringLiteral("SELECT A_NOME, SEGURADO, NASC, IDADE(NASC, CURRENT_DATE) AS IDADE, VALIDADE, TRABALHO1, "
                                    "PLANO, IDENTIDADE FROM PACIENTE WHERE CODIGOPAC = :CODIGOPAC"));
    Redoda = lista(QStringLiteral("SELECT A_NOME, A_CREMEB, UFCREMEB, UNIMED FROM MEDICOS WHERE A_MEDICOS = :MEDRESP"));
    Solicitante = lista(QStringLiteral("SELECT NOME, UF, TIPO FROM MEDICOSOLICITANTE WHERE CREMEB = :SOLCREMEB"));
    // The inner join leaves out items whose service is not in SERVICOS.
    CPS2 = lista(QStringLiteral("SELECT CPS2.CODIGOAMB, SERVICOS.A_NOME AS PROCEDIMENTO, CPS2.QUANTIDADE, CPS2.LIQUIDO, "
                                "SERVICOS.A_TIPO FROM CPS2 INNER JOIN SERVICOS ON SERVICOS.CODIGOSERV = CPS2.CODIGOSERV "
                                "WHERE CPS2.CODIGOCPS2 = :CODIGOCPS ORDER BY CPS2.INDICE"));
    // The constants 'H' and 0 and the alias QUANTIDADE give the exams the same column names as the
    // procedures of CPS2. Only the selected rows of type 'E' are listed.
    CPS6 = lista(QStringLiteral("SELECT CODIGOAMB, PROCEDIMENTO, QTDE AS QUANTIDADE, 'H' AS A_TIPO, 0 AS LIQUIDO "
                                "FROM CPS6 WHERE CODIGOCPS6 = :CODIGOCPS AND TIPO = 'E' AND SELECAO = 'S' ORDER BY SEQUENCIA"));
    Convenio = lista(QStringLiteral("SELECT A_NOME, CODCRED, FROMCONVENIO FROM CONVENIO WHERE CONVENIO = :CONVENIO"));
    CPS3 = lista(QStringLiteral("SELECT CPS3.*, MATMED.A_NOME, MATMED.A_CODAMB FROM CPS3 LEFT JOIN MATMED ON "
                                "MATMED.CODIGOMM = CPS3.CODIGOMM WHERE CPS3.CODIGOCPS = :CODIGOCPS"));
    xCPS2 = new db::DataSource(CPS2, this);
    xCPS6 = new db::DataSource(CPS6, this);

    w_Paciente = new QLineEdit;
    w_Paciente->setObjectName(QStringLiteral("w_Paciente"));
    w_Paciente->setToolTip(QStringLiteral("Espaço p/ Ultimo Cadastro"));
    // An attendance key is a whole number: nothing else can be typed.
    w_Paciente->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,9}")), w_Paciente));
    SB2 = new QPushButton(QStringLiteral("Busca Prontuário"));
    NomePaciente = new QLabel;
    NomeConvenio = new QLabel;
    Lista = new QComboBox;
    // w_PacienteChange selects by position, so the order counts: 0, 2 and 4 are the plain
    // "Bradesco", "UNIMED" and "UNIMED OFICIO", and the empty entry must be last.
    Lista->addItems({QStringLiteral("Bradesco"), QStringLiteral("Bradesco Exame"), QStringLiteral("UNIMED"),
                     QStringLiteral("UNIMED Exame"), QStringLiteral("UNIMED OFICIO"), QStringLiteral("UNIMED OFICIO Exame"),
                     QStringLiteral("GEAP"), QStringLiteral("GEAP Exame"), QString()});
    // Filling an empty combo box selects its first entry; this takes the selection away until a
    // plan is known.
    Lista->setCurrentIndex(-1);
    GridProcedimentos = new ui::DBGrid(xCPS2);
    GridExames = new ui::DBGrid(xCPS6);
    for (ui::DBGrid* g : {GridProcedimentos, GridExames}) {
        g->setGridReadOnly(true);
        g->allowAppend = false;
    }
    GridProcedimentos->addColumn(QStringLiteral("CODIGOAMB"), QStringLiteral("Código"));
    GridProcedimentos->addColumn(QStringLiteral("PROCEDIMENTO"), QStringLiteral("Procedimento"));
    GridProcedimentos->addColumn(QStringLiteral("A_TIPO"), QStringLiteral("Tipo"));
    GridProcedimentos->addColumn(QStringLiteral("QUANTIDADE"), QStringLiteral("Qtde"));
    GridProcedimentos->addColumn(QStringLiteral("LIQUIDO"), QStringLiteral("Valor"));
    GridExames->addColumn(QStringLiteral("CODIGOAMB"), QStringLiteral("Código"));
    GridExames->addColumn(QStringLiteral("PROCEDIMENTO"), QStringLiteral("Procedimento"));
    GridExames->addColumn(QStringLiteral("A_TIPO"), QStringLiteral("Tipo"));
    GridExames->addColumn(QStringLiteral("QUANTIDADE"), QStringLiteral("Qtde"));
    Imprimir = new QPushButton(QStringLiteral("Imprimir"));
    Imprimir->setEnabled(false);
    Relatorio = new QPlainTextEdit;
    FrmMemo = new QPlainTextEdit;
    Relatorio->hide();
    FrmMemo->hide();

    auto* raiz = new QVBoxLayout(this);
    auto* topo = new QGridLayout;
    topo->addWidget(new QLabel(QStringLiteral("CPS")), 0, 0);
    topo->addWidget(w_Paciente, 0, 1);
    topo->addWidget(SB2, 0, 2);
    topo->addWidget(NomePaciente, 0, 3);
    topo->addWidget(new QLabel(QStringLiteral("Convênio")), 1, 0);
    topo->addWidget(NomeConvenio, 1, 1, 1, 3);
    topo->addWidget(new QLabel(QStringLiteral("Formulário")), 2, 0);
    topo->addWidget(Lista, 2, 1, 1, 2);
    raiz->addLayout(topo);
    raiz->addWidget(new QLabel(QStringLiteral("Procedimento Realizados")));
    raiz->addWidget(GridProcedimentos, 1);
    raiz->addWidget(new QLabel(QStringLiteral("Exames Solicitados")));
    raiz->addWidget(GridExames, 1);
    raiz->addWidget(Relatorio);
    raiz->addWidget(FrmMemo);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(Imprimir);
    raiz->addLayout(botoes);

    // textChanged fires for typed and for programmed text alike, so SB2Click needs only to set the
    // key. While typing, 123 is looked up as 1, 12 and 123.
    connect(SB2, &QPushButton::clicked, this, ui::guard([this] { SB2Click(); }));
    connect(w_Paciente, &QLineEdit::textChanged, this, ui::guard([this](const QString&) { w_PacienteChange(); }));
}

TImpFormulario::~TImpFormulario() = default;

// "0" in Resultado stands for "nothing chosen": it is set before the picker opens, and if it is
// still there afterwards the current attendance stays.
void TImpFormulario::SB2Click()
{
    // Made at the first use and kept, with this dialog as parent.
    if (!ConsultaAPac)
        ConsultaAPac = new TConsultaAPac(this);
    ConsultaAPac->Resultado->setText(QStringLiteral("0"));
    ui::Modal::exec(*ConsultaAPac);
    if (ConsultaAPac->Resultado->text() != QLatin1String("0"))
        w_Paciente->setText(QString::number(qlonglong(ConsultaAPac->CodigoCPSno())));
}

// Closes the lists together, so that none goes on showing rows of the former attendance while the
// new one is read.
void TImpFormulario::fechaTudo()
{
    for (db::DataSet* ds : {CPS1, Paciente, Redoda, Solicitante, CPS2, CPS6, Convenio, CPS3})
        ds->close();
}

void TImpFormulario::w_PacienteChange()
{
    const QString chave = w_Paciente->text().trimmed();
    bool numero = false;
    // The validator allows up to nine digits, which fit an int, but it does not hold for text set
    // by code. An empty or unusable key returns here, before anything is closed, and leaves the
    // data shown as it is.
    chave.toInt(&numero);
    if (chave.isEmpty() || !numero)
        return;
    fechaTudo();
    CPS1->param(QStringLiteral("CODIGOCPS")).setValue(chave.toInt());
    // Must be open before the others, because de() reads their keys from its row.
    CPS1->open();
    // An attendance that is not found gives NULL for each key. In SQL nothing equals NULL, so the
    // dependent lists open empty and the names below are cleared.
    const auto de = [this](const char* campo) {
        return CPS1->isEmpty() ? QVariant() : CPS1->field(QString::fromLatin1(campo)).value();
    };
    const auto abre = [](db::DataSet* ds, const char* parametro, const QVariant& valor) {
        ds->param(QString::fromLatin1(parametro)).setValue(valor);
        ds->open();
    };
    abre(Paciente, "CODIGOPAC", de("CODIGOPAC"));
    abre(Redoda, "MEDRESP", de("MEDRESP"));
    // A requester's council number that is not a number finds nobody.
    const int conselho = de("SOLCREMEB").toString().trimmed().toInt(&numero);
    abre(Solicitante, "SOLCREMEB", numero ? QVariant(conselho) : QVariant());
    abre(CPS2, "CODIGOCPS", chave.toInt());
    abre(CPS6, "CODIGOCPS", chave.toInt());
    abre(Convenio, "CONVENIO", de("CONVENIO"));
    Relatorio->clear();
    NomePaciente->setText(Paciente->isEmpty() ? QString() : Paciente->field(QStringLiteral("A_NOME")).asString().trimmed());
    NomeConvenio->setText(Convenio->isEmpty() ? QString() : Convenio->field(QStringLiteral("A_NOME")).asString().trimmed());
    // The plan's kind chooses its layout.
    const int tipo = Convenio->isEmpty() ? 0 : Convenio->field(QStringLiteral("FROMCONVENIO")).asInteger();
    // Kinds 1, 2 and 3 give positions 0, 2 and 4; kind 4 gives the last one, 8 of nine entries.
    // Any other kind, or no plan, gives -1 and the list keeps its current choice.
    const int layout = tipo == 1 ? 0 : tipo == 2 ? 2 : tipo == 3 ? 4 : tipo == 4 ? Lista->count() - 1 : -1;
    if (layout >= 0)
        Lista->setCurrentIndex(layout);
}
