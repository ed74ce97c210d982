// The company's general document bank: the same IMAGENS table as the image bank, not
// tied to one owner record. The user searches the whole table by group ("Tipo", column
// ARQUIVO) and sub-group ("Sub-Tipo", column TIPO) and files the institution's own
// documents (certificates, tax receipts, guarantees, invoices, photographs). It shares
// the image bank's layout and actions; what it does differently is here.
//
// Files: xBancoIMGeral.cpp (components, search, order, states, import, print),
// xBancoIMGeralEmail.cpp ("Envia Email").
#pragma once

#include "startup/empresa/xBancoImagensVazio.h"
#include "support/images/xBancoImagens.h"

class QComboBox;
class QGroupBox;
class QStatusBar;

class TBancoIMGeral : public TBancoImagens {
    Q_OBJECT
public:
    explicit TBancoIMGeral(QWidget* parent = nullptr, db::Database* banco = nullptr,
                           db::Transaction* transacao = nullptr);

    QGroupBox* Selecao;          // " Seleção de Registros "
    QComboBox* Tipo;             // the groups (ARQUIVO)
    QComboBox* SubTipo;          // the sub-groups (TIPO) of the group
    QPushButton* Buscar;
    QPushButton* Alterar;
    QPushButton* EnviaEmail;     // "Enviar por email"
    QCheckBox* DiretoImpressora; // "Direto p/ Impresora"
    QStatusBar* StatusBar1;
    db::DataSet* Tipos;          // the groups
    db::DataSet* Tipos1;         // the sub-groups of a group
    bool PrimeiraVez = true;     // set on every entry into the frame

    void Entrada() override;
    void BuscarClick();
    // A title click: orders by that column, ascending first, then the other way.
    void OrdenaPor(const QString& campo);
    void AlterarClick();
    void ArquivoClick() override;
    void ImpressoraClick() override;
    void EnviaEmailClick();
    // The kind of an imported file: its last three characters, with "LSX" read as
    // "XLSX" and "OCX" as "DOCX".
    static QString TipoDoArquivo(const QString& arquivo);
    // The grid's columns a title click may order by.
    static const QStringList& ColunasOrdenaveis();

    void xImagensStateChange() override;

protected:
    QString NormalizaNome(const QString& nome) const override;
    bool MostraTIF() const override { return false; }
    bool MostraVisorPDF() const override { return false; }
    QImage FiguraDoTipo(const QString&, bool) const override { return {}; }
    void FontesEncontradas(int quantas) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void ConfiguraDados();
    void MontaSelecao();
    void MontaBotoesGeral();
    void MontaMenuDocumentos();
    void PreencheTipos();
    void PreencheSubTipos();
    void DepoisDeGravar(db::DataSet& ds);
    void PreparaImpressao(bool ajuste, bool esticar);
};

// The frame on the company form's tab "Arquivo Digital".
class TBancoDocumentosEmpresa : public BancoDocumentosEmpresa {
public:
    explicit TBancoDocumentosEmpresa(QWidget* parent = nullptr, TBancoIMGeral* quadro = nullptr);
    void FocaLista() override;

    TBancoIMGeral* Quadro;
};
