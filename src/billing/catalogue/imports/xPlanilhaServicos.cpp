/*
 * Copies report items into a spreadsheet in a temporary folder and hands the finished bytes to the
 * desktop. Inicia must run first, then Linha once per item, then Conclui, which closes the
 * workbook and removes the folder. Without an open workbook Linha and Conclui return at once, so
 * they have no effect again until the next Inicia.
 */
#include "billing/catalogue/imports/xPlanilhaServicos.h"

#include <QFile>
#include <QTemporaryDir>

#include "core/xRotinasExternas.h"
#include "platform/ui/Dialogs.h"
#include "platform/xlsx/Workbook.h"

TPlanilhaServicos::TPlanilhaServicos() = default;
// Defined here because the header only declares the types that the unique_ptr members must
// destroy.
TPlanilhaServicos::~TPlanilhaServicos() = default;

void TPlanilhaServicos::Inicia()
{
    pasta_ = std::make_unique<QTemporaryDir>();
    livro_ = std::make_unique<xlsx::Workbook>(pasta_->filePath(QStringLiteral("servicos.xlsx")));
    folha_ = livro_->addSheet();
    linha_ = 3;
    if (folha_)
        folha_->writeText(0, 0, QStringLiteral("Serviços"));
}

void TPlanilhaServicos::Linha(int atendimento, const QDateTime& data, const QString& convenio,
                              const QString& paciente, double quantidade, double valor)
{
    if (!folha_)
        return;
    folha_->writeNumber(linha_, 0, atendimento);
    if (data.isValid())
        folha_->writeDate(linha_, 1, data, QStringLiteral("dd/mm/yyyy"));
    folha_->writeText(linha_, 2, convenio);
    folha_->writeText(linha_, 3, paciente);
    folha_->writeNumber(linha_, 4, quantidade);
    folha_->writeNumber(linha_, 5, valor);
    ++linha_;
}

void TPlanilhaServicos::Conclui()
{
    if (!livro_)
        return;
    const QString caminho = pasta_->filePath(QStringLiteral("servicos.xlsx"));
    const QString erro = livro_->close();
    livro_.reset();
    folha_ = nullptr;
    if (!erro.isEmpty()) {
        ui::Dialogs::error(erro);
        pasta_.reset();
        return;
    }
    // The bytes are read into memory before the folder is removed, since its removal deletes the
    // file.
    QFile arquivo(caminho);
    QByteArray conteudo;
    if (arquivo.open(QIODevice::ReadOnly))
        conteudo = arquivo.readAll();
    pasta_.reset();
    AbreDocumentoGuardado(conteudo, QStringLiteral("XLSX"));
}
