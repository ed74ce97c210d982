// A collapsible section of the record frame: a header with the section's title that
// expands or collapses it, and the area holding the section's controls at the positions
// the questions give. Its expanded height is its tag, computed when the section is built.
#pragma once

#include <QFrame>

class QToolButton;

class TPainelCategoria : public QFrame {
    Q_OBJECT
public:
    static constexpr int AlturaCabecalho = 24;

    explicit TPainelCategoria(const QString& titulo, QWidget* parent = nullptr);

    QWidget* Conteudo() const { return conteudo_; }
    QToolButton* Cabecalho() const { return cabecalho_; }
    QString Titulo() const;

    // The expanded height (the tag): what expanding restores.
    int Tag = 0;
    bool Recolhido() const { return recolhido_; }
    void Expande();
    void Recolhe();

signals:
    void expandido();

private:
    QToolButton* cabecalho_;
    QWidget* conteudo_;
    bool recolhido_ = true;
};
