// The patient search list "Lista de Pacientes": the modal dialog through which every
// desk picks a patient. The list searches as the user types (from the typed name on, by
// partial text, by phonetic key or by CPF) and offers searches by identity document,
// membership number, mother's name and birth date.
//
//   ConsultaListaPac* l = CriaConsultaListaPac();
//   l->TeclaInicial = letra;                  // or clear it
//   if (l->ShowPaciente() == 1)
//       codigo = l->CodigoPacNo();            // Dados->Paciente already stands on him
//   else if (l->Incluir)
//       ...                                   // the registry is including a patient
//
// "&Ok" (or a double click) gives 1 and positions the shared patient; every other way of
// closing gives 2. "&Cadastrar Paciente" hands the typed name to the patient registry;
// "Incluir nome" (hidden unless the caller shows it) sets IncluirSomenteNome and the
// caller takes the name from w_Busca.
#pragma once

#include <QHash>
#include <QImage>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

#include "data/consulta/pickers/xConsultaEspecializada.h"
#include "data/consulta/pickers/xGradeCartoes.h"
#include "registry/xCondicaoListaPac.h"

class QCheckBox;
class QLabel;
class QPushButton;

// The program-wide text of the registry's last action between forms ("Cad_CPSIncluir"
// while a search list asked for an inclusion, "Gravou Registro", "Cancelou"); the same
// text the generic lookup dialog empties and sets.
QString& StatusInclusao();

class TConsultaListaPac : public TConsultaEspecializada {
    Q_OBJECT
public:
    explicit TConsultaListaPac(QWidget* parent = nullptr);
    ~TConsultaListaPac() override;

    // ------------------------------------------------------------ widgets
    QCheckBox* w_BuscaParcial;   // "Busca Parcial"
    QCheckBox* CheckFonetica;    // "Busca Fonetica"
    QLineEdit* Edit2;            // "por Mãe"
    QPushButton* BuscarMae;
    QLabel* LabelIdentidade;     // "Identidade", "NIP" in military installations
    QLineEdit* w_Busca1;
    QPushButton* BuscarIdentidade;
    QLineEdit* w_Nasc;           // "Nasc", dd/mm/yyyy
    QPushButton* BuscarNasc;
    QLineEdit* Edit1;            // "Matricula/CNS"
    QPushButton* BuscarMatricula;
    QPushButton* btnCadastrar;   // "&Cadastrar Paciente"
    QPushButton* btnIncluirNome; // "Incluir nome"
    TGradeCartoes* Grade;        // DBGrid1
    db::DataSet* Query1;

    // ------------------------------------------------------------ callers' members
    QString TeclaInicial;            // the letter the user typed in the caller's field
    bool Incluir = false;            // "&Cadastrar Paciente" was chosen
    bool IncluirSomenteNome = false; // "Incluir nome" was chosen; callers clear it
    QString xMatricula;              // bounds the name search in military installations
    // The pause counter and the pending-search flag, under the names callers use.
    int& w_Tempo = Busca.ContadorBusca;
    bool& w_Stado = Busca.BuscaPendente;

    // The current row's patient code and membership number (0 and "" on an empty list).
    double CodigoPacNo() const;
    void setCodigoPacNo(double) {}
    QString MatriculaPacNo() const;
    void setMatriculaPacNo(const QString&) {}

    // The list from "A" on (100 rows), then the dialog; the modal result.
    double ShowPaciente();
    // The dialog with the list as it was left.
    int ShowModalParts();


    // ------------------------------------------------------------ searches
    void Pesquisa() override;
    void Timer1Timer() override;
    void BuscarIdentidadeClick();
    void BuscarMatriculaClick();
    void BuscarMaeClick();
    void BuscarNascClick();
    // A click on a column title: the list read again as it is.
    void TituloClick();

    // ------------------------------------------------------------ buttons
    void OkClick();
    void FimClick() { done(2); }
    void CadastrarClick();
    void IncluirNomeClick();

    // ------------------------------------------------------------ painting
    QList<LinhaCartao> Cartao(int linha, const QString& campo, bool atual);
    QImage Foto(int linha, const QString& campo);

    // The limit and condition of the list as it was last opened (for the desks' tests).
    const CondicaoListaPac& condicaoAtual() const { return condicao_; }

protected:
    void FormActivate() override;
    bool teclaBusca(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void montaQuery1();
    void montaGrade();
    void lista(const CondicaoListaPac& condicao);
    void outraBusca(const QString& condicao, const QVariant& valor);
    void linhaMudou();
    void opcoesGrade();
    bool militar() const;
    QColor corTexto(int linha, bool atual);

    CondicaoListaPac condicao_;
    // The list moves on its own (a search, the grid catching up) or from the name box:
    // not the user standing on a row.
    bool movimentoInterno_ = false;
    QHash<qint64, QImage> fotos_;
    QImage fotoPadrao_;
};

// The process-wide instance, created by its first caller and kept for the run.
extern TConsultaListaPac* ConsultaListaPac;
TConsultaListaPac* CriaConsultaListaPac(QWidget* parent = nullptr);
void DestroiConsultaListaPac();

// Brings up the patient registry including a patient with this name (upper case).
// Assigned by the patient registry's form; unassigned, "&Cadastrar Paciente" is disabled.
std::function<void(const QString& nome)>& CadastraPacienteDaLista();
// A patient's photo: nothing when he has none (the default picture is shown), a null
// image when the stored one cannot be read (the cell stays empty). Assigned by whoever
// owns the images database; unassigned, every row shows the default picture.
std::function<std::optional<QImage>(qint64 codigopac)>& LeFotoPaciente();
