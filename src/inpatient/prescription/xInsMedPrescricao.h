// "Incluir novo Item": one medication line typed in a window of its own, bound to the
// prescription window's medication lines; the line's rules are the grid's. Made once by
// the window and reused.
#pragma once

#include <QDialog>
#include <QStringList>

class QPushButton;
class TCad_NotaMed;

namespace db {
class Field;
}

namespace ui {
class DBComboBox;
class DBEdit;
class DBRadioGroup;
}  // namespace ui

class TInsMedPrescricao : public QDialog {
    Q_OBJECT
public:
    explicit TInsMedPrescricao(TCad_NotaMed& prescricao);

    ui::DBEdit *w_Ordem, *w_Item, *w_Descricao, *w_Quantidade, *w_Complemento, *w_Observacao;
    ui::DBRadioGroup *Posologia, *SeNecessario;
    ui::DBComboBox* Via;
    QPushButton *Incluir, *Confirmar, *Cancelar, *BotaoBusca;

    // The routes before any kit is chosen.
    static const QStringList& ViasIniciais();
    // The routes a kit allows, from its PACOTE1 flags (an empty flag allows); none
    // without a row.
    static QStringList ViasDoKit(const QVariantMap& kit);

    void IncluirClick();
    void ConfirmarClick();
    void CancelarClick();
    // F1 in "Item", a key in "Descrição" (unless "Item" is 0, a drug out of the standard
    // list, whose name is typed there) or the search button: the kit picker.
    void BuscaKit(bool reconstroiVias);
    // The route list for the kit typed in "Item".
    void MontaVias();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void EstadoBotoes(bool incluindo);
    bool ItemNaoPadronizado() const;
    TCad_NotaMed& prescricao_;
};
