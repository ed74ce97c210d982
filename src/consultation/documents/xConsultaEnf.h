// The nursing consultation frame: the consultations of an attendance, each a fixed list
// of the survey's questions for the host's audience (copied when the consultation is
// created) with one answer each and a free note; the print lists the answered ones.
// A host form embeds it, sets `publico` and opens the list.
#pragma once

#include <QComboBox>
#include <QFrame>
#include <functional>
#include <memory>
#include <vector>

class QCheckBox;
class QGroupBox;
class QLabel;
class QToolButton;
class QVBoxLayout;
class TConsultaAPac;
class TRelConsultaEnf;

namespace db {
class DataSet;
class DataSource;
}  // namespace db

namespace ui {
class DBMemo;
}

// The answer box of a row: its list is filled when it opens, leaving it stores the answer.
class TComboRespostaEnf : public QComboBox {
public:
    using QComboBox::QComboBox;
    std::function<void()> aoAbrir, aoSair;
    void showPopup() override;

protected:
    void focusOutEvent(QFocusEvent* evento) override;
};

class TConsultaEnf : public QFrame {
    Q_OBJECT
public:
    explicit TConsultaEnf(QWidget* parent = nullptr);
    ~TConsultaEnf() override;

    QString publico;   // the audience of the questions, set by the host

    // Opens the consultations of attendance `cps` (the host opens it with 0: empty).
    void AbreLista(int cps);
    // The ways to choose an attendance: the patient's attendances, the bed board. A
    // consultation is created (with its questions) when the attendance has none.
    void BuscaProntuario();
    void BuscaMapa();
    void EscolheAtendimento(int codigocps, int codigopac);
    void BuscaCodigo();    // "Busca pelo Codigo da Consulta"

    // The header buttons.
    void incluir3();       // a consultation of the attendance the list shows, with its questions
    void alterar3();
    void excluir3();       // the header and its answers
    void confirmar3();
    void naoconfirmar3();
    void Imprimir3();      // the print of the current consultation's attendance

    // The offered answers of a question: NIVEL1 to NIVEL10 that are not empty.
    QStringList OpcoesDaPergunta(const QString& pergunta) const;
    // Stores what the row's answer box holds.
    void GravaResposta(int linha);

    db::DataSet* ConsultaEnf = nullptr;   // headers of the attendance
    db::DataSet* ConsultaEnf2 = nullptr;   // answers of the current header
    db::DataSource *XConsultaEnf = nullptr, *XConsultaEnf2 = nullptr;
    QToolButton *Primeiro = nullptr, *Anterior = nullptr, *Proximo = nullptr, *Ultimo = nullptr;
    QToolButton *Incluir3 = nullptr, *Alterar3 = nullptr, *Excluir3 = nullptr;
    QToolButton *Confirmar3 = nullptr, *NaoConfirmar3 = nullptr, *BotaoImprimir3 = nullptr;
    QToolButton *BotaoProntuario = nullptr, *BotaoMapa = nullptr, *BotaoCodigo = nullptr;
    QLabel *CodConsulta = nullptr, *CodPaciente = nullptr, *NomePaciente = nullptr, *DataConsulta = nullptr;
    struct LinhaResposta {
        int indice2 = 0;
        QLabel* pergunta = nullptr;
        TComboRespostaEnf* resposta = nullptr;
        QCheckBox* observacoes = nullptr;
    };
    std::vector<LinhaResposta> Linhas;
    QGroupBox* GrupoObservacoes = nullptr;   // "Observações:"
    ui::DBMemo* Obs = nullptr;
    TConsultaAPac* PesquisaAtendimento = nullptr;   // made on first use
    std::unique_ptr<TRelConsultaEnf> RelConsultaEnf;

protected:
    void resizeEvent(QResizeEvent* evento) override;

private:
    void criaConsulta(int codigocps, int codigopac);
    void preencheCabecalho(db::DataSet& ds);
    void gravaCommit(db::DataSet& ds);
    void montaLinhas();
    void mostraCabecalho();
    void atualizaBotoes();
    void reabre(int cps);
    QVBoxLayout* linhas_ = nullptr;
    int cps_ = 0;
};
