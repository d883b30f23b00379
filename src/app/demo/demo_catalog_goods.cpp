// Goods, suppliers, payment methods and the chart of accounts of the
// demonstration shop.

#include "demo_catalog.h"

namespace morven::demo {

const std::vector<CreditorRow> kCreditors = {
    // Suppliers of goods.
    {"Ferramentas Interior Distribuidora Ltda", "Anderson Lima", true},
    {"Atacadão Elétrico Campinas Ltda", "Patrícia Lemos", true},
    {"Hidrotec Distribuidora de Materiais Hidráulicos", "Sérgio Prado", true},
    {"Tintas Limeira Comércio e Distribuição", "Juliana Castro", true},
    {"Casa do Construtor Atacadista Rio Claro", "Renato Vieira", true},
    {"Utilar Utilidades Domésticas Atacado", "Cláudia Reis", true},
    {"Distribuidora Paulista de Ferragens Ltda", "Marcos Antunes", true},
    // Other creditors of the shop.
    {"Companhia de Energia Elétrica", "Central de atendimento", false},
    {"Serviço Municipal de Água e Esgoto", "Atendimento", false},
    {"Fibra Rio Telefonia e Internet", "Suporte empresarial", false},
    {"Escritório Contábil Ribeiro", "Helena Ribeiro", false},
    {"Imobiliária Centro Paulista", "Márcia Duarte", false},
    {"Posto Avenida Combustíveis", "Gerente", false},
};

const std::vector<const char*> kSupplierKinds = {"Distribuidora", "Atacado", "Comercial",
                                                 "Depósito"};
const std::vector<const char*> kSupplierTrades = {"de Ferragens", "Elétrico", "Hidráulico",
                                                  "de Tintas", "de Utilidades"};

const std::vector<const char*> kProductTypes = {
    "Ferramentas Manuais",
    "Ferramentas Elétricas",
    "Material Elétrico",
    "Iluminação",
    "Material Hidráulico",
    "Tintas e Acessórios",
    "Fixação",
    "Jardinagem",
    "Material de Construção",
    "Utilidades Domésticas",
    "Equipamentos de Proteção",
};

const std::vector<int> kSupplierOfType = {0, 0, 1, 1, 2, 3, 6, 6, 4, 5, 6};

const std::vector<const char*> kManufacturers = {
    "Tramontina",   "Vonder",  "Bosch",    "Makita",  "Stanley",    "Irwin",        "Gedore",
    "Black+Decker", "Tigre",   "Amanco",   "Docol",   "Lorenzetti", "Pial Legrand", "Cobrecom",
    "Philips",      "Avant",   "Coral",    "Suvinil", "Atlas",      "Fischer",      "Gerdau",
    "Tekbond",      "Votoran", "Quimatic", "Vedacit", "Papaiz",     "3M",
};

// Type and maker are indexes into the lists above.
const std::vector<ProductRow> kProducts = {
    {"Martelo de Unha 27 mm Cabo de Madeira", "UN", 0, 0, 3490},
    {"Chave de Fenda 1/4 x 6 pol", "UN", 0, 0, 980},
    {"Jogo de Chaves Combinadas 8 Peças", "JG", 0, 6, 8990},
    {"Alicate Universal 8 pol", "UN", 0, 1, 2990},
    {"Trena de Aço 5 m", "UN", 0, 4, 2450},
    {"Serrote 22 pol", "UN", 0, 0, 3990},
    {"Nível de Alumínio 40 cm", "UN", 0, 1, 2780},
    {"Furadeira de Impacto 650 W 220 V", "UN", 1, 2, 22900},
    {"Parafusadeira a Bateria 12 V", "UN", 1, 3, 38900},
    {"Esmerilhadeira Angular 4 1/2 pol 820 W", "UN", 1, 2, 25900},
    {"Serra Tico-Tico 500 W", "UN", 1, 7, 21900},
    {"Jogo de Brocas para Concreto 5 Peças", "JG", 1, 5, 3290},
    {"Cabo Flexível 2,5 mm² Azul", "M", 2, 13, 219},
    {"Cabo Flexível 4 mm² Preto", "M", 2, 13, 348},
    {"Tomada 2P+T 10 A Branca", "UN", 2, 12, 890},
    {"Interruptor Simples 10 A", "UN", 2, 12, 750},
    {"Disjuntor Unipolar 20 A", "UN", 2, 12, 1290},
    {"Fita Isolante 19 mm x 20 m", "RL", 2, 26, 620},
    {"Lâmpada LED Bulbo 9 W Branca", "UN", 3, 14, 890},
    {"Lâmpada LED Tubular 18 W", "UN", 3, 15, 1640},
    {"Refletor LED 50 W", "UN", 3, 15, 4990},
    {"Tubo PVC Soldável 25 mm Barra 6 m", "BR", 4, 8, 2190},
    {"Joelho PVC Soldável 90° 25 mm", "UN", 4, 8, 89},
    {"Registro de Gaveta 3/4 pol", "UN", 4, 10, 4200},
    {"Torneira de Parede para Jardim", "UN", 4, 10, 2490},
    {"Chuveiro Elétrico 5500 W 220 V", "UN", 4, 11, 7990},
    {"Adesivo para PVC 175 g", "UN", 4, 9, 1190},
    {"Caixa d'Água de Polietileno 500 L", "UN", 4, 9, 28900},
    {"Tinta Acrílica Fosca Branco Neve 18 L", "LT", 5, 17, 28900},
    {"Tinta Acrílica Fosca Branco 3,6 L", "GL", 5, 16, 7990},
    {"Esmalte Sintético Preto 900 ml", "UN", 5, 16, 3650},
    {"Rolo de Lã 23 cm com Suporte", "UN", 5, 18, 1990},
    {"Pincel 2 pol", "UN", 5, 18, 780},
    {"Massa Corrida 25 kg", "BD", 5, 16, 6990},
    {"Parafuso Sextavado 1/4 x 2 pol Caixa 100", "CX", 6, 19, 3890},
    {"Bucha de Nylon 8 mm Pacote 100", "PCT", 6, 19, 1490},
    {"Prego 17 x 27 com Cabeça", "KG", 6, 20, 1790},
    {"Abraçadeira de Nylon 200 mm Pacote 100", "PCT", 6, 21, 1250},
    {"Mangueira de Jardim 20 m", "UN", 7, 0, 6990},
    {"Pá Quadrada com Cabo", "UN", 7, 0, 5490},
    {"Enxada Larga com Cabo", "UN", 7, 0, 4990},
    {"Carrinho de Mão 60 L", "UN", 7, 1, 21900},
    {"Cimento CP II 50 kg", "SC", 8, 22, 3490},
    {"Argamassa AC-I 20 kg", "SC", 8, 22, 1890},
    {"Rejunte Flexível Cinza 1 kg", "KG", 8, 23, 990},
    {"Impermeabilizante para Concreto 3,6 L", "GL", 8, 24, 5990},
    {"Jogo de Panelas Antiaderente 5 Peças", "JG", 9, 0, 24900},
    {"Faqueiro Inox 24 Peças", "JG", 9, 0, 11900},
    {"Cadeado Latão 40 mm", "UN", 9, 25, 3290},
    {"Fechadura Externa Cromada", "UN", 9, 25, 8990},
    {"Luva de Segurança Mista", "PAR", 10, 1, 890},
    {"Óculos de Proteção Incolor", "UN", 10, 1, 950},
    {"Protetor Auricular Plug", "UN", 10, 26, 290},
};

const std::vector<PaymentRow> kPaymentMethods = {
    {1, "Dinheiro", 0},
    {1, "Pix", 0},
    {1, "Cheque", 0},
    {2, "Cartão de Débito", 199},
    {2, "Cartão de Crédito", 349},
    {2, "Crediário da Loja", 0},
    {3, "Boleto Bancário", 0},
    {3, "Débito Automático", 0},
    {3, "Transferência Bancária", 0},
};

const std::vector<AccountTree> kChart = {
    {"Receitas",
     2,
     {{"Vendas",
       {"Vendas no Balcão", "Vendas Externas", "Vendas por Telefone e Internet",
        "Vendas a Construtoras"}},
      {"Serviços", {"Instalações Elétricas", "Instalações Hidráulicas", "Entregas e Fretes"}},
      {"Outras Receitas", {"Rendimentos de Aplicações", "Recuperação de Despesas"}}}},
    {"Despesas",
     3,
     {{"Despesas Administrativas",
       {"Aluguel", "Energia Elétrica", "Água e Esgoto", "Telefone e Internet",
        "Material de Escritório", "Honorários Contábeis"}},
      {"Despesas com Pessoal", {"Salários", "Vale-Transporte", "FGTS", "INSS", "Pró-labore"}},
      {"Compras de Mercadorias", {"Fornecedores", "Fretes sobre Compras"}},
      {"Impostos e Taxas", {"Simples Nacional", "IPTU", "Tarifas Bancárias"}},
      {"Despesas com Veículos", {"Combustível", "Manutenção de Veículos"}}}},
    {"Movimentação Financeira",
     1,
     {{"Transferências", {"Depósito Bancário", "Saque Bancário", "Suprimento de Caixa"}}}},
};

const std::vector<StaffAccounts> kStaffAccounts = {
    {"Receitas", "Vendas", "Vendas no Balcão"},
    {"Receitas", "Vendas", "Vendas Externas"},
    {"Receitas", "Vendas", "Vendas por Telefone e Internet"},
    {"Receitas", "Serviços", "Instalações Hidráulicas"},
};

}  // namespace morven::demo
