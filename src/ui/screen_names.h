#pragma once

#include <QString>

// The class names of the registered screens: what the screen registry, the
// menus and the "+" labels open a screen by, written once.
namespace morven::screen {

inline const QString TFBairro = QStringLiteral("TFBairro");
inline const QString TFCaixa = QStringLiteral("TFCaixa");
inline const QString TFCaixaCons = QStringLiteral("TFCaixaCons");
inline const QString TFCaixaFech = QStringLiteral("TFCaixaFech");
inline const QString TFCaixaReceb = QStringLiteral("TFCaixaReceb");
inline const QString TFCaixaVerif = QStringLiteral("TFCaixaVerif");
inline const QString TFCidade = QStringLiteral("TFCidade");
inline const QString TFClientes = QStringLiteral("TFClientes");
inline const QString TFCompras = QStringLiteral("TFCompras");
inline const QString TFComprasCons = QStringLiteral("TFComprasCons");
inline const QString TFConfigPix = QStringLiteral("TFConfigPix");
inline const QString TFConsTarefaPgto = QStringLiteral("TFConsTarefaPgto");
inline const QString TFConsignado = QStringLiteral("TFConsignado");
inline const QString TFContas = QStringLiteral("TFContas");
inline const QString TFContatos = QStringLiteral("TFContatos");
inline const QString TFEstoque = QStringLiteral("TFEstoque");
inline const QString TFEstoqueTipo = QStringLiteral("TFEstoqueTipo");
inline const QString TFFabricante = QStringLiteral("TFFabricante");
inline const QString TFFormaPagto = QStringLiteral("TFFormaPagto");
inline const QString TFItensVendidos = QStringLiteral("TFItensVendidos");
inline const QString TFPagtoAlterar = QStringLiteral("TFPagtoAlterar");
inline const QString TFPagtoBaixa = QStringLiteral("TFPagtoBaixa");
inline const QString TFPagtoCedente = QStringLiteral("TFPagtoCedente");
inline const QString TFPagtoParcelas = QStringLiteral("TFPagtoParcelas");
inline const QString TFPagtoPesConta = QStringLiteral("TFPagtoPesConta");
inline const QString TFPagtoPesqFornec = QStringLiteral("TFPagtoPesqFornec");
inline const QString TFPainelDia = QStringLiteral("TFPainelDia");
inline const QString TFPedido = QStringLiteral("TFPedido");
inline const QString TFPedidoConsulta = QStringLiteral("TFPedidoConsulta");
inline const QString TFPgtoPesq = QStringLiteral("TFPgtoPesq");
inline const QString TFProdutos = QStringLiteral("TFProdutos");
inline const QString TFProdutosCons = QStringLiteral("TFProdutosCons");
inline const QString TFRegistroAtividades = QStringLiteral("TFRegistroAtividades");
inline const QString TFResumoVendas = QStringLiteral("TFResumoVendas");
inline const QString TFTarefas = QStringLiteral("TFTarefas");
inline const QString TFVendedor = QStringLiteral("TFVendedor");

}  // namespace morven::screen
