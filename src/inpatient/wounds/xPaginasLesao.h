// The pages of a lesion row, built from the lesion catalogue and bound to a screen's
// lesion rows: "Tipo de Lesão", "Caracteristica da Lesão", "Prescrição" and the
// observation. The nursing chart shows them read-only; the wound-dressing screen edits
// through them and runs the dependent-control rules.
#pragma once

#include <QList>
#include <QMap>
#include <QTabWidget>

class QGroupBox;
class QLabel;

namespace db {
class DataSource;
}

namespace ui {
class DBRadioGroup;
}

namespace wounds {

struct OpcoesPaginasLesao {
    QString nome = QStringLiteral("PageControl2");
    QString tituloObservacao = QStringLiteral("Evolução/Observação");
    bool somenteLeitura = false;
};

class PaginasLesao : public QTabWidget {
    Q_OBJECT
public:
    PaginasLesao(db::DataSource* lesoes, const OpcoesPaginasLesao& opcoes, QWidget* parent = nullptr);

    // The bound control of a column, its caption label (quantities and texts) and a box by
    // the name its screen's rules use.
    QWidget* controle(const QString& coluna) const { return controles_.value(coluna); }
    QLabel* rotulo(const QString& coluna) const { return rotulos_.value(coluna); }
    QGroupBox* grupo(const QString& nome) const { return grupos_.value(nome); }
    const QList<ui::DBRadioGroup*>& gruposEscolha() const { return escolhas_; }

    // The wound-dressing screen's rules: each flag shows or enables the controls that
    // depend on it, following the current row (no row counts as unchecked).
    void aplicaDependencias();
    // The screen's look before a row was shown: the lesion kind groups hidden, the stoma
    // groups shown, the "Outros" texts enabled, the saline volume and quantity disabled.
    void estadoInicial();

private:
    QWidget* criaPagina(int pagina);
    bool marcado(const char* coluna) const;

    db::DataSource* lesoes_;
    OpcoesPaginasLesao opcoes_;
    QMap<QString, QWidget*> controles_;
    QMap<QString, QLabel*> rotulos_;
    QMap<QString, QGroupBox*> grupos_;
    QList<ui::DBRadioGroup*> escolhas_;
};

}  // namespace wounds
