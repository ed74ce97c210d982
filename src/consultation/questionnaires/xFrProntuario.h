// The record frame: one questionnaire model shown as a column of collapsible sections,
// a label and an input per question, its answers kept in PRONTUARIO as text, one row per
// question for one owner key (an attendance, or a diagnosis row of the nursing
// prescription). The nursing chart, the consultation desk and the questionnaire editor
// embed it. With its title bar shown it works in risk-classification mode: the steps of
// that mode are assigned by whoever gives the frame that work (ModoRisco).
#pragma once

#include <QFrame>
#include <QVariant>
#include <functional>
#include <vector>

class QGroupBox;
class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;
class TPainelCategoria;

namespace db {
class DataSet;
}

// One answer as the sections are built from it: a row of PRONTUARIO with its question,
// or, in a preview, a question with no answer row (IdPront 0: nothing is ever saved).
struct RespostaFrame {
    int IdPront = 0;
    int IdPergunta = 0;
    QVariant IdResposta;       // ID_PRONT_RESP: the chosen option, when one is
    QVariant Resposta;         // PRONT_RESPOSTA
    int Grupo = 0;             // PRONT_PERG_GRUPO
    QString Descricao;         // PRONT_PERG_DESCRICAO
    QString Tipo;              // PRONT_PERG_TIPO
    QVariant Altura, Largura, Esquerdo, Topo;
    QString Obrigatorio;
    QVariant RespostaPadrao;
    QVariant User1;
};

class TFrProntuarios;

// What the risk-classification mode does at the frame's steps; each runs only while the
// title bar is shown (AposCarga in every mode) and only when assigned.
struct ModoRiscoFrame {
    std::function<void(TFrProntuarios&)> PreparaCarga;   // before the answers are read
    std::function<void(TFrProntuarios&, const RespostaFrame&, const QString& secao)> PassoResposta;
    std::function<void(TFrProntuarios&)> AposCarga;      // after the sections are built
    // Before a changed answer is saved: false leaves it unsaved.
    std::function<bool(TFrProntuarios&, QWidget* controle)> AntesDeGravar;
    std::function<void(TFrProntuarios&)> Imprimir, Paciente, Desistiu, Glasgow, Auditoria, AssinaturaAvancada;
};

class TFrProntuarios : public QFrame {
    Q_OBJECT
public:
    explicit TFrProntuarios(QWidget* parent = nullptr);
    ~TFrProntuarios() override;

    // Shows model `Grupo` for owner `Cps`; Recriar deletes the owner's answers of the
    // model first and starts them again empty.
    void LoadProntuario(int Grupo, double Cps, bool Recriar);
    // The model's active questions with empty answers, built from the definitions alone:
    // no answer row is read or written, nothing is saved.
    void MostraPrevia(int Grupo);

    // Saves the answer of a control left after a change.
    void Edit1Exit(QWidget* controle);
    // The title bar shown: the risk-classification mode.
    bool ModoRisco() const;

    // State.
    QString wusuario, wnomeusuario;   // the last user looked up and the name
    bool Alterou = false;
    double Cps = 0;
    int GrupoPai = 0;
    QString Painel_IP, Painel_Porta;
    int ModeloImp = 0;
    ModoRiscoFrame ModoRiscoPassos;

    // Components.
    QFrame* Panel1;           // title bar
    QLabel* LabelTitulo;
    QPushButton* btGlasGow;
    QPushButton* BotaoAuditoria;
    QFrame* Panel3;           // right column
    QLabel* Foto;
    QPushButton* Imprimir;
    QPushButton* Paciente;
    QPushButton* Desistiu;
    QGroupBox* GroupBoxProfissional;
    QGroupBox* GroupBoxEspecialidade;
    QLabel* w_Esp;
    QPushButton* BitBtn108;   // "Assinatura Avançada"
    QFrame* Panel2;           // bottom bar
    QScrollArea* CategoryPanelGroup1;

    db::DataSet* Prontuario;
    db::DataSet* Perguntas;
    db::DataSet* vw_prontuario;

    // The built sections, top to bottom.
    QList<TPainelCategoria*> Paineis() const;

    // "Sim" / "Não" of a tick, and back (only "Sim" is ticked).
    static QString SimNao(bool marcado);
    static bool TextoMarcado(const QString& texto);

private:
    void criaTela();
    void criaDados();
    void liberaPaineis();
    void MontaPaineis(bool previa);
    std::vector<RespostaFrame> respostasDaSecao(int secao, bool previa);
    void montaControle(TPainelCategoria& painel, const RespostaFrame& r, int& v);
    void CriarTipoCheck(int xTop, TPainelCategoria& painel, const RespostaFrame& r, int esquerdo, int largura);
    void ligaSaida(QWidget* controle);
    void ProntuarioCalcFields(db::DataSet& ds);
    void CarregaFotoPaciente();
    void botao(QPushButton* b, std::function<void(TFrProntuarios&)> ModoRiscoFrame::*passo);

    QVBoxLayout* colunaPaineis_ = nullptr;
    QString pacienteDaFoto_;
    bool fotoLida_ = false;
};
