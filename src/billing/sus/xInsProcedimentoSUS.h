// "Inclusão de Procedimento SUS": one SUS procedure of one competence for the surgical team
// at once (surgeon, first and second auxiliary, anaesthetist), one account item of the
// attendance (Dados.CPS2) per member with the member's degree of participation. Made on
// first use by the attendance record and kept: the competence stays between procedures.
#pragma once

#include <QDialog>
#include <QString>
#include <array>

class TDados;
class TConsulta;
class TConsultaProc;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class TInsProcedimentoSUS : public QDialog {
    Q_OBJECT
public:
    TInsProcedimentoSUS(TDados& dados, QWidget* dono);

    // One group of the team; the group's number is the tag of its controls.
    struct Membro {
        QGroupBox* grupo = nullptr;
        QLineEdit* w_CNS = nullptr;        // "CPF:"
        QLineEdit* w_CBO = nullptr;        // "CBO:"
        QLineEdit* W_CNES = nullptr;       // "CNES:"
        QComboBox* w_TipoDoc = nullptr;    // "Tipo do Documento"
        QLineEdit* w_Documento = nullptr;  // "Documento"
        QLabel* Medico = nullptr;          // the professional's name
        QPushButton* BuscaMedico = nullptr;
        QPushButton* BuscaCBO = nullptr;
        int profissional = 0;              // 0: nobody
    };
    static constexpr int kMembros = 4;
    // Surgeon, first auxiliary, second auxiliary, anaesthetist.
    static const std::array<const char*, kMembros> kGrau;

    QLineEdit* w_Competencia;   // month and year
    QLineEdit* w_Quantidade;
    QLineEdit* w_Codigoamb;     // SUS group and code
    QLabel* w_Procedimento;
    QPushButton* SB1;           // "Busca Cod. Principal"
    std::array<Membro, kMembros> Equipe;
    QPushButton* Gravar;        // "Confirmar"
    QPushButton* Cancelar;      // "Fechar"

    // The entries' texts without their masks.
    QString Competencia() const;
    QString Codigo() const;

    // Field checks on leaving; false (after the message) keeps the cursor in the field.
    bool CompetenciaExit();
    void CodigoambExit();
    bool CNSExit(int membro);

    void SB1Click();
    void BuscaProfissional(int membro);
    void BuscaCBOClick(int membro);
    void GravarClick();
    void CancelarClick();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QGroupBox* montaMembro(int membro, const QString& titulo);
    void posta(int membro);
    void limpaEntrada();
    TConsulta& consulta();

    TDados& dados_;
    TConsulta* consulta_ = nullptr;
    TConsultaProc* consultaProc_ = nullptr;
};
