// The professional picker " Profissionais": each professional a card with his photo,
// name, council number, CPF, specialties and phones; searched by name from or
// containing the typed text, limited to the active ones and to one group ("Tipo").
//
//   TConsultaMedicos* c = CriaConsultaMedicos();
//   if (c->Show() == 1)
//       codigo = c->A_MEDICOS().toInt();
//
// Only professionals whose main specialty is registered are listed; at most 9 at a time,
// so that the cards fill the dialog. The list keeps its last filter, type and check
// boxes between uses.
#pragma once

#include <QHash>
#include <QImage>
#include <QString>
#include <functional>

#include "data/consulta/pickers/xConsultaEspecializada.h"
#include "data/consulta/pickers/xGradeCartoes.h"

class QCheckBox;
class QComboBox;
class QPushButton;

class TConsultaMedicos : public TConsultaEspecializada {
    Q_OBJECT
public:
    explicit TConsultaMedicos(QWidget* parent = nullptr);
    ~TConsultaMedicos() override;

    QPushButton* LimparConsulta;   // "Limpar Consulta"
    QComboBox* TipoProfissional;   // "Tipo": "Todos" and the groups
    QCheckBox* SoAtivos;           // "Só Ativo"
    QCheckBox* w_BuscaParcial;     // "Busca Parcial"
    TGradeCartoes* Grade;          // DBGrid1 as a card grid
    db::DataSet* Query1;
    db::DataSet* TabQ;             // the one name before a given one
    db::DataSet* Especialidades;   // names of one professional's specialties

    // Shows the list with its current filter; the modal result (1 chosen).
    int Show();
    // The chosen professional's code as decimal text ("" on an empty list).
    QString A_MEDICOS() const;
    // Writing the code has no effect: the picker opens where its last search left it.
    void setA_MEDICOS(const QString&) {}


    void Pesquisa() override;
    void Timer1Timer() override;
    // "Tipo" changed: filters at once, also with an empty search text.
    void TipoProfissionalChange();
    void LimparConsultaClick();
    // Up in the grid: the name before the search text into the search box.
    void NomeAnterior();
    // The grid moved to another row while it has the focus.
    void LinhaMudou();

    // The lines of a card cell ("A_NOME" or "TELEFONE1") of a row of the list.
    QList<LinhaCartao> Cartao(int linha, const QString& campo, bool atual);

protected:
    void FormActivate() override;
    bool teclaGrade(QKeyEvent* event) override;

private:
    void montaQuery1();
    void carregaTipos();
    void filtra();
    QImage foto(int linha, const QString& campo);

    QString filtroAtual_;
    QVariantMap parametrosAtuais_;
    QHash<int, QImage> fotos_;
    QImage fotoPadrao_;
};

// The process-wide instance, created on first use; cleared when destroyed.
extern TConsultaMedicos* ConsultaMedicos;
TConsultaMedicos* CriaConsultaMedicos(QWidget* parent = nullptr);
void DestroiConsultaMedicos();

// The photo of a professional (the image bank's "FOTO" row of kind "medicos" + code);
// a null image when there is none or it cannot be read (the card then shows the default
// picture). Unassigned, the picker reads the image bank's row itself.
std::function<QImage(int medico)>& LeFotoMedico();
