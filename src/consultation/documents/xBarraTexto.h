// The formatting toolbar and the ruler of one rich-text editor of the "Receitas" tab.
// Each acts on its own editor only; while the toolbar follows the caret its handlers do
// nothing (the update flag).
#pragma once

#include <QFrame>
#include <QTextEdit>

class QPushButton;
class QSpinBox;
class QToolButton;

namespace ui {
class DBRichEdit;
}

class TBarraTexto : public QFrame {
    Q_OBJECT
public:
    // `nomes`: the object names of the controls, in the order font, bold, italic,
    // underline, left, centre, right, bullets, undo, cut, copy, paste, size.
    TBarraTexto(ui::DBRichEdit& editor, const QStringList& nomes, QWidget* parent = nullptr);

    QToolButton *Fonte, *Negrito, *Italico, *Sublinhado, *Esquerda, *Centro, *Direita, *Marcadores, *Desfazer,
        *Recortar, *Copiar, *Colar;
    QSpinBox* Tamanho;   // with its up-down, starts at 10
    bool FUpdating = false;

    // The buttons from the caret's attributes and paragraph (the flag set meanwhile).
    void SelectionChange();

private:
    void aplica(const QTextCharFormat& formato);
    void alinha(int tag);
    ui::DBRichEdit& editor_;
};

// The ruler below a toolbar: the first-line, left and right indent handles of the caret's
// paragraph. Indents are in points, 4/3 pixel each, after a 6-pixel gutter.
class TReguaTexto : public QFrame {
    Q_OBJECT
public:
    TReguaTexto(ui::DBRichEdit& editor, bool arrastavel, QWidget* parent = nullptr);

    QWidget *FirstInd, *LeftInd, *RightInd;
    bool FDragging = false;
    int FDragOfs = 0;

    // The paragraph's indents in points: first line from the margin, the other lines from
    // the first line's indent, the right one.
    struct Recuos {
        int primeira = 0, esquerda = 0, direita = 0;
    };
    static Recuos recuosDoParagrafo(const QTextBlockFormat& f);
    static void aplicaRecuos(QTextBlockFormat& f, const Recuos& r);
    // The handles' left pixel for the indents and the ruler's client width.
    static int posicaoPrimeira(const Recuos& r);
    static int posicaoEsquerda(const Recuos& r);
    static int posicaoDireita(const Recuos& r, int largura);

    // Places the handles from the caret's paragraph.
    void posiciona();
    // The drag of a handle: down, move and up at the ruler's x (pixels).
    void pressiona(QWidget* alca, int x);
    void arrasta(QWidget* alca, int x);
    void solta(QWidget* alca);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ui::DBRichEdit& editor_;
    bool arrastavel_;
};
