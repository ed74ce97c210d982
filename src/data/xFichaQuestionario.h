// What the main window's questionnaire builder (TPrincipal::MontaFichaProntuario) needs of
// the sheet form of a record group, TFichas1: the library of that form implements it and
// hands its one instance over through FichaProntuario(). The builder fills the form with
// the group's sections and questions and writes the statements of its dataset.
#pragma once

#include <QString>
#include <functional>

class QCheckBox;
class QMdiArea;
class QScrollArea;
class QTabWidget;
class QWidget;

namespace db {
class DataSet;
class DataSource;
class SqlText;
}  // namespace db

class FichaQuestionario {
public:
    virtual ~FichaQuestionario() = default;

    // The form itself: its caption is the group's title, and it owns what the builder makes.
    virtual QWidget* Formulario() = 0;
    virtual QTabWidget* PageControl1() = 0;
    // Parent of the section boxes, stacked from the top.
    virtual QScrollArea* ScrollDados() = 0;
    // The answer table of the group, its data source, the option query of one question
    // (parameter ID_PRONT_PERG: ID_PRONT_RESP, ID_PRONT_PERG, PRONT_RESPOSTA) and the
    // statement that duplicates a sheet (the form adds the condition on the row's INDICE).
    virtual db::DataSet& TabelaBanco() = 0;
    virtual db::DataSource& DataSource() = 0;
    virtual db::DataSet& Respostas() = 0;
    virtual db::SqlText& ExecSQL() = 0;
    // "Exibir Editor de Propriedades": the layout editor of the master user.
    virtual QCheckBox* ExibirPropriedades() = 0;
    // The layout editor's handlers on a built input: dragging it moves it with its label
    // (ControlMouseDown, ControlMouseMove, ControlMouseUp), and entering it shows its
    // position and width in the property editor (DBEdit1Enter).
    virtual void LigaArraste(QWidget* entrada, QWidget* rotulo) = 0;
    virtual void LigaEntrada(QWidget* entrada) = 0;
    // Opens the table on the current attendance; false (after its message) when it cannot.
    virtual bool AbrirTabela() = 0;
    // Shown maximised inside the main window.
    virtual void Mostra() = 0;
    // The builder filled the form for this record group (its key, whatever its caption).
    virtual void Montada(int grupo) { (void)grupo; }
};

// Assigned by the library of the sheet form; unassigned, the "Fichas" items are disabled.
struct GanchoFichaProntuario {
    std::function<FichaQuestionario*()> Instancia;   // the form when it was created, else null
    std::function<FichaQuestionario&(QMdiArea& area)> Cria;   // the one instance of the run
};
GanchoFichaProntuario& FichaProntuario();
