// The attendance picker "Selecione um Paciente": the user finds the patient by name,
// identity document or registration number, sees his attendances newest first and
// double-clicks one. The modal result does not tell whether one was chosen: callers set
// `Resultado` to "0" before showing and test it for "1" afterwards.
//
//   ConsultaAPac->Resultado->setText("0");
//   ConsultaAPac->exec() through ui::Modal;
//   if (ConsultaAPac->Resultado->text() == "1")
//       cps = ConsultaAPac->CodigoCPSno();
#pragma once

#include <QString>

#include "data/consulta/pickers/xConsultaEspecializada.h"

class QFrame;
class QLabel;
class QPushButton;

class TConsultaAPac : public TConsultaEspecializada {
    Q_OBJECT
public:
    explicit TConsultaAPac(QWidget* parent = nullptr);
    ~TConsultaAPac() override;

    QLineEdit* w_Busca1;     // "Identidade"
    QLineEdit* w_Busca2;     // "Matricula" ("NIP" for companies of type "4")
    QLabel* LabelBusca2;
    QPushButton* Buscar;
    QLabel* Resultado;       // hidden: "1" after a double-click on an attendance
    QFrame* PanelLista;      // "Lista de Atendimentos"
    ui::DBGrid* DBGrid2;     // the attendances of the current patient
    db::DataSource* DataSource2;
    db::DataSet* Query1;     // patients
    db::DataSet* Consulta;   // attendances
    db::DataSet* Procedimento;

    QString TeclaInicial;
    // The pause counter and the pending-search flag, under the names callers use.
    int& w_Tempo = Busca.ContadorBusca;
    bool& w_Stado = Busca.BuscaPendente;

    // The current attendance of the list (0 when the list is empty or the code null),
    // chosen or not.
    double CodigoCPSno() const;
    void setCodigoCPSno(double) {}

    void Pesquisa() override;
    // "Buscar": the patients with the typed registration number, else identity.
    void BuscarClick();
    // Double-click on an attendance: chosen.
    void DBGrid2DblClick();

protected:
    void FormActivate() override;
    bool teclaBusca(QKeyEvent* event) override;

private:
    void montaPacientes();
    void montaAtendimentos();
    void listaPacientes(const QString& condicao, const QVariantMap& parametros, bool limita);
};

extern TConsultaAPac* ConsultaAPac;
TConsultaAPac* CriaConsultaAPac(QWidget* parent = nullptr);
void DestroiConsultaAPac();
