// "Filtro Dinâmico": the inputs a user's report asks for. Before a report runs it shows
// only the inputs of the known parameters its script uses, binds the chosen values to
// those parameters and writes the lines that tell the print what was chosen. Kept by the
// report builder for the run: the values of one run are there in the next.
#pragma once

#include <QDialog>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace db {
class Params;
}

class TFiltroDinamico : public QDialog {
    Q_OBJECT
public:
    explicit TFiltroDinamico(QWidget* parent = nullptr);

    // The known parameters, in the order the summary and the inputs follow them.
    static const QStringList& Parametros();
    // True when one of `nomes` (a script's parameters, any case) is a known one.
    static bool UsaAlgum(const QStringList& nomes);

    // Shows the inputs of the parameters among `nomes` and hides the others.
    void Prepara(const QStringList& nomes);
    // Binds every shown input's value to its parameter of `params` and returns the
    // summary lines, in their order.
    QStringList Aplica(db::Params& params) const;

    // Inputs, as the report's parameters name them.
    QGroupBox *FrameProfissional, *FrameGrupo, *FrameConvenio, *FrameEspecialidade, *FrameProcedimento, *FrameTipo,
        *FrameData, *FrameUsuario, *FrameSubGrupo, *FrameValor, *FrameCremeb, *FramePlano, *FrameUnidade, *FrameCor,
        *FrameAlas;
    QComboBox *w_Medico1, *w_Medico2, *x_Grupo, *w_Convenio1, *w_Convenio2, *x_Especialidade, *Intervalo, *Usuario,
        *w_SubGrupo1, *w_SubGrupo2, *x_Plano, *w_Unidade1, *x_Cor, *w_alas1, *w_alas2;
    QLineEdit *x_med1, *x_Med2, *edConvenio1, *edConvenio2, *Procedimento1, *Procedimento2, *GrupoSUS1, *GrupoSUS2,
        *edsubgrupo1, *edsubgrupo2, *edValor, *x_Cremeb1, *x_Cremeb2, *x_Unidade1;
    QDateEdit *w_Data1, *w_Data2;
    QListWidget* clbTipo;
    // "Todos": every specialty (bound as 0), every business unit (0), both ward lists
    // off, the procedure range off; the plan range's box is hidden at every show.
    QCheckBox *CheckEspecialidade, *CheckUnidade, *CheckAlas, *CheckProcedimento, *CheckConvenio;
    QPushButton *BotaoTela, *BotaoImpressora, *BotaoFechar;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void preencheListas();
    void ligaCodigos();
    void buscaProfissional(QLineEdit* edit, QComboBox* lista);
    void buscaConvenio(QLineEdit* edit, QComboBox* lista);
    void buscaSolicitante(QLineEdit* edit);
    bool usa(const char* nome) const;
    QStringList usados_;
};
