// The dental chart: a picture of the 32 permanent teeth on which the professional records,
// by clicking with the chosen finding's colour, the state of each whole tooth and of three
// of its surfaces. Findings are kept per patient and tooth (DENTES) and drawn again
// whenever a patient is loaded. Colours are Windows colour values (0x00BBGGRR).
//
// xOdontograma.cpp: the frame, the tools, the clicks and storing.
// xOdontogramaDesenho.cpp: the picture, its geometry and the flood fill.
#pragma once

#include <QImage>
#include <QWidget>

class QFrame;
class QLabel;
class QLineEdit;
class TDados;

namespace db {
class DataSet;
class DataSource;
}  // namespace db

// The finding colours as stored.
namespace CoresOdonto {
constexpr int Branco = 16777215;
constexpr int Cinza = 8421504;      // "Cárie"
constexpr int Amarelo = 65535;      // "Restauração c/resina", "Indicado p/ Exodontia"
constexpr int Fucsia = 16711935;    // "Restauração c/amalgama"
constexpr int Verde = 32768;        // "Fraturado"
constexpr int Azul = 16711680;      // "Canal"
constexpr int Lima = 65280;         // "Prótese Fixa"
constexpr int Agua = 16776960;      // "Prótese Móvel"
constexpr int Marrom = 128;         // "Exodontia"
constexpr int Vermelho = 255;       // "Ausente"
}  // namespace CoresOdonto

// Where a point of the chart falls: the tooth, whether in its whole-tooth zone, and the
// stored column of the point (empty when the point stores nothing).
struct PontoOdontograma {
    int dente = 0;          // 0: the point belongs to no tooth
    bool dente_inteiro = false;
    QString coluna;         // "COR", "COR1", "COR3", "COR5" or empty
};
PontoOdontograma LocalizaPonto(int x, int y);

// The picture of the chart without findings (562 x 273).
QImage DesenhaOdontograma();
// Fills the area of the colour at (x, y) with `cor` (4-connected); nothing when the
// point already has that colour or lies outside.
void PreencheArea(QImage& imagem, int x, int y, const QColor& cor);
// The point where a tooth's stored colour is drawn again.
QPoint PontoRedesenho(int dente, const QString& coluna);

class PainelOdonto;

class TOdontograma : public QWidget {
    Q_OBJECT
public:
    explicit TOdontograma(TDados& dados, QWidget* parent = nullptr);
    ~TOdontograma() override;

    // The host's way to load a patient: the patient query re-aimed and opened; its open
    // draws the chart again.
    void CarregaPaciente(int codigopac);

    // A mouse button pressed on the picture.
    void Image1MouseDown(int x, int y);
    void FrameEnter();
    // The tool panels' clicks.
    void PanelClick(PainelOdonto* painel);

    db::DataSet *Paciente, *Dentes;
    db::DataSource* xPaciente;
    QImage Image1;
    QLabel* Imagem;                 // shows Image1 and takes the clicks
    QLineEdit* EditDenteClickado;   // beside "Numero do dente:"
    PainelOdonto *Panel2, *Panel3, *Panel11, *Panel7, *Panel9, *Panel4, *Panel13, *Panel14, *Panel15, *Panel16,
        *Panel17;
    int CorAtual = CoresOdonto::Branco;

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void criaTela();
    void criaDataSets();
    void redesenha();
    void grava(int dente, const QString& coluna, int cor);
    void mostraImagem();
    void brancos(std::initializer_list<PainelOdonto*> paineis);

    TDados& dados_;
};

// A tool of the chart: a panel with its caption(s) and colour sample; a click anywhere on
// it selects it.
class PainelOdonto : public QWidget {
    Q_OBJECT
public:
    PainelOdonto(const QString& nome, const QStringList& legendas, int corAmostra, QWidget* parent);
    int cor() const { return cor_; }        // the panel's own colour
    void defineCor(int cor);
    int corAmostra() const { return amostra_; }
    void clica();

signals:
    void clicado(PainelOdonto* painel);

protected:
    void mousePressEvent(QMouseEvent* e) override;

private:
    int cor_ = CoresOdonto::Branco;
    int amostra_;
};
