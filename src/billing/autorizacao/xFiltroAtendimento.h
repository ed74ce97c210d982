// "Seleção de Atendimentos": the professionals, plans and dates of the exam-report listing
// and whether it goes by the exam date or the report date; "&Tela" previews it,
// "&Impressora" prints it. Kept for the run.
#pragma once

#include <QDialog>

class QDateEdit;
class QPushButton;
class TDados;
class TListaAtendimento;
class GrupoOpcoes;

namespace db {
class DataSet;
class DataSource;
}  // namespace db

namespace ui {
class DBLookupComboBox;
}

class TFiltroAtendimento : public QDialog {
    Q_OBJECT
public:
    explicit TFiltroAtendimento(TDados& dados, QWidget* parent = nullptr);
    ~TFiltroAtendimento() override;

    static TFiltroAtendimento& Instancia(TDados& dados);

    void FormActivate();
    // The listing on screen or on the printer; the filter closes after either.
    void Lista(bool impressora);

    ui::DBLookupComboBox *w_Medico1, *w_Medico2, *w_Convenio1, *w_Convenio2;
    QDateEdit *w_Data1, *w_Data2;
    GrupoOpcoes* w_SelecaoData;
    QPushButton *Tela, *Impressora, *Fechar;
    TListaAtendimento* ListaAtendimento = nullptr;

private:
    TDados& d;
    // Professionals and plans in code order, the filter's own: the shared lists keep the
    // order the other forms show.
    db::DataSet *Medicos, *Convenios;
    db::DataSource *xMedicos, *xConvenios;
};
