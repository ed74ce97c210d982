// The questionnaire editor: models (root groups), their sections, the questions of each
// section with their answer type, layout and default answer, and the options of each
// question. Saving a model makes its answer table, saving a question its column. A page
// previews the selected model as the record frame draws it, another shows its tree.
#pragma once

#include <QWidget>

class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class QTabWidget;
class QTreeWidget;
class TFrProntuarios;

namespace db {
class DataSet;
class DataSource;
class Field;
}  // namespace db
namespace ui {
class DBEdit;
class DBGrid;
}  // namespace ui

class TProntuarioPadrao : public QWidget {
    Q_OBJECT
public:
    explicit TProntuarioPadrao(QWidget* parent = nullptr);
    ~TProntuarioPadrao() override;

    // Opens every dataset not open yet.
    void FormActivate();
    void PageControl1Change();
    void Button1Click();      // "Contruir árvore"
    void Panel2DblClick();    // reloads the models list, on the same model

    // The pick-list entries of the type column; a choice stores its first character.
    static QStringList TiposPergunta();

    QTabWidget* PageControl1;
    QWidget* TabCadastro;
    QWidget* TabVisao;
    QWidget* TabArvore;
    QLabel* Panel2;            // "Modelos de Documentos (Agregados)"
    ui::DBGrid* DBGrid1;       // models
    QGroupBox* GroupBox1;      // " Itens do Grupo "
    ui::DBGrid* DBGrid2;
    QGroupBox* GroupBox2;      // " Perguntas "
    ui::DBGrid* DBGrid3;
    QFrame* PanelRespostaPadrao;   // "Resposta Padão para Pergunta"
    ui::DBEdit* DBEditRespostaPadrao;
    ui::DBGrid* DBGrid4;       // options
    TFrProntuarios* FrProntuarios1;
    QTreeWidget* TreeView1;
    QPushButton* Button1;

    db::DataSet* GruposPrincipais;
    db::DataSet* IBDataSet1;   // the model and its sections
    db::DataSet* IBDataSet2;   // questions of the current group
    db::DataSet* IBDataSet3;   // options of the current question
    db::DataSet* ItensGrupo;
    db::DataSource *DataSource1, *DataSource3, *DataSource2, *DataSource4;

private:
    void criaTela();
    void criaDados();
    void pintaGrade(ui::DBGrid* grade);
    void IBDataSet1AfterInsert(db::DataSet& ds);
    void IBDataSet1BeforePost(db::DataSet& ds);
    void IBDataSet1AfterPost(db::DataSet& ds);
    void IBDataSet1TIPOValidate(db::Field& f);
    void IBDataSet2AfterInsert(db::DataSet& ds);
    void IBDataSet2AfterPost(db::DataSet& ds);
    void IBDataSet2PRONT_PERG_TIPOSetText(db::Field& f, const QString& texto);
    void IBDataSet3AfterInsert(db::DataSet& ds);
    void IBDataSet3AfterPost(db::DataSet& ds);
    void DataSource2DataChange();
    // Commit, reopen, back to the row of `chave`.
    void reabreNaLinha(db::DataSet& ds, const QString& chave, const QVariant& valor);
    // The models list reopened on the model it stood on.
    void recarregaModelos();
};
