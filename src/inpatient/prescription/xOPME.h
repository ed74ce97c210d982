// "OPME": the requests for surgery and for implants, prostheses and special materials a
// physician writes for a patient (table OPME), browsed newest first, included, changed,
// deleted and printed. One window per prescription window, not modal.
#pragma once

#include <QDialog>
#include <functional>
#include <memory>

class QCheckBox;
class QLabel;
class QPushButton;
class TDados;

namespace db {
class DataSet;
class DataSource;
}  // namespace db
namespace ui {
class DBEdit;
class EntryForm;
}  // namespace ui

class TOPME : public QDialog {
public:
    explicit TOPME(TDados& dados, QWidget* dono = nullptr);
    ~TOPME() override;

    // The patient new requests take (the opener may preset it).
    int CODIGOPAC = 0;
    QString NOMEPAC;

    std::unique_ptr<db::DataSet> OPME, usuario;
    std::unique_ptr<db::DataSource> xOPME;
    ui::EntryForm* Cadastro = nullptr;
    ui::DBEdit* EditCodigoPac = nullptr;
    QPushButton *Imprimir = nullptr, *BuscaCID = nullptr, *LimparPrevisao = nullptr;
    QCheckBox* Direto = nullptr;   // "Direto p/ Impressora"

    // The user's professional: name, council number and specialty name (empty when none).
    struct Profissional {
        QString nome, especialidade;
        QVariant cremeb;
    };
    Profissional ProfissionalDoUsuario() const;

    void OPMENewRecord(db::DataSet& ds);
    void OPMEBeforePost(db::DataSet& ds);
    void BuscaPaciente();            // F1 or a double click in the patient box
    void SaiDoPaciente();            // leaving the box: the patient's name
    void BuscaCIDClick();
    void LimparPrevisaoClick();
    void ImprimirClick();
    void AtualizaBotoes();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    TDados& dados_;
    bool podeIncluir_ = false;
};

// The surgery subsystem's request print Tficha_OPME of request `indice` of patient
// `codigopac`, printed or previewed; its owner assigns it. Unassigned, there is no print.
std::function<void(int indice, int codigopac, bool direto)>& ImprimeFichaOPME();

// The kinds of surgery, the suggestion lists of the procedure lines and of the materials.
QStringList TiposCirurgiaOPME();
QStringList ProcedimentosOPME();
QStringList CodigosProcedimentoOPME();
QStringList MateriaisOPME();
// The procedure code as stored: its digits only.
QString CodigoProcedimentoOPME(const QString& digitado);
