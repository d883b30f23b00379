// Places, people and contacts of the demonstration shop.

#include "demo_catalog.h"

namespace morven::demo {

const std::vector<CityRow> kCities = {
    {"Piracicaba", 13400, 13429},
    {"Rio Claro", 13500, 13509},
    {"Limeira", 13480, 13489},
    {"Americana", 13465, 13479},
    {"Santa Bárbara d'Oeste", 13450, 13459},
    {"Rio das Pedras", 13390, 13391},
    {"Saltinho", 13440, 13440},
    {"Charqueada", 13515, 13515},
    {"São Pedro", 13520, 13520},
    {"Águas de São Pedro", 13525, 13525},
    {"Capivari", 13360, 13364},
    {"Iracemápolis", 13495, 13495},
    {"Campinas", 13000, 13099},
};

const std::vector<const char*> kDistricts = {
    "Centro",        "Vila Rezende",    "Paulista",      "Alto",
    "São Dimas",     "Cidade Alta",     "Jardim Elite",  "Nova Piracicaba",
    "Vila Monteiro", "Santa Terezinha", "Jupiá",         "Piracicamirim",
    "Água Branca",   "Castelinho",      "Dois Córregos", "Jardim Primavera",
    "Nova América",  "Vila Industrial", "Santa Rosa",    "Bairro Verde",
};

const std::vector<const char*> kStreets = {
    "Rua Quinze de Novembro",
    "Rua Governador Pedro de Toledo",
    "Avenida Independência",
    "Rua Moraes Barros",
    "Rua Boa Morte",
    "Rua São José",
    "Rua Tiradentes",
    "Avenida Brasil",
    "Rua Santa Cruz",
    "Rua Dom Pedro II",
    "Rua Benjamin Constant",
    "Avenida Rio das Pedras",
    "Rua das Palmeiras",
    "Rua dos Ipês",
    "Rua Treze de Maio",
    "Rua do Rosário",
    "Avenida Dois Córregos",
    "Rua Alferes José Caetano",
    "Rua Prudente de Moraes",
    "Rua Marechal Deodoro",
    "Rua Campos Salles",
    "Avenida Saldanha Marinho",
    "Rua Voluntários de Piracicaba",
    "Rua XV de Agosto",
};

const std::vector<const char*> kFirstNames = {
    "Ana",     "Antônio", "Beatriz",  "Bruno",   "Camila",   "Carlos",  "Cláudia",
    "Daniel",  "Eduardo", "Fernanda", "Gabriel", "Helena",   "João",    "Juliana",
    "Larissa", "Lucas",   "Luciana",  "Marcelo", "Maria",    "Mateus",  "Patrícia",
    "Paulo",   "Rafael",  "Regina",   "Renata",  "Ricardo",  "Rodrigo", "Sandra",
    "Sérgio",  "Simone",  "Thiago",   "Vanessa", "Vinícius", "Wagner",
};

const std::vector<const char*> kSurnames = {
    "Almeida",  "Andrade",  "Barbosa", "Bianchi",  "Campos",  "Cardoso", "Carvalho",  "Costa",
    "Ferraz",   "Ferreira", "Gomes",   "Lima",     "Lopes",   "Martins", "Mello",     "Moraes",
    "Nogueira", "Oliveira", "Pereira", "Prado",    "Ribeiro", "Rocha",   "Rodrigues", "Santos",
    "Sartori",  "Silva",    "Souza",   "Teixeira", "Toledo",  "Vieira",
};

const std::vector<const char*> kCompanyCustomers = {
    "Construtora Alvorada Ltda",           "Marcenaria São Jorge",
    "Condomínio Residencial Ipês",         "Igreja Matriz de Santo Antônio",
    "Escola Estadual Dr. Alfredo Cardoso", "Reformas & Cia Piracicaba",
};

const std::vector<const char*> kEmailDomains = {
    "gmail.com", "hotmail.com", "yahoo.com.br", "uol.com.br", "bol.com.br", "outlook.com",
};

const std::vector<StaffRow> kStaff = {
    {"Carlos Eduardo Bianchi", "Carlos", 0, true},
    {"Mariana Lopes Ferraz", "Mariana", 0, true},
    {"José Aparecido da Silva", "Zé Aparecido", 1, true},
    {"Fernanda Cristina Moraes", "Fernanda", 2, true},
    {"Luiz Henrique Sartori", "Luizinho", 3, true},
    {"Ricardo Tavares Nogueira", "Ricardo", 0, false},
};

const std::vector<ActivityContact> kContacts = {
    {"Eletricista", "Elétrica Souza Instalações", "Roberto Souza",
     "Instalações residenciais e quadros de distribuição", ""},
    {"Encanador", "Hidráulica Bom Jesus", "Valdir Pereira",
     "Reparos hidráulicos, caixas d'água e aquecedores", ""},
    {"Pedreiro", "Reformas Oliveira", "Antônio Oliveira",
     "Alvenaria, reboco e assentamento de pisos", ""},
    {"Pintor", "Pinturas Arte Cor", "Fábio Martins", "Pintura residencial e comercial, texturas",
     "www.pinturasartecor.com.br"},
    {"Marceneiro", "Marcenaria Tavares", "Jorge Tavares", "Móveis planejados e portas sob medida",
     ""},
    {"Serralheiro", "Serralheria Progresso", "Edson Ribeiro",
     "Portões, grades e estruturas metálicas", ""},
    {"Vidraceiro", "Vidraçaria Cristal", "Sandra Lopes", "Box de banheiro, espelhos e janelas",
     "www.vidracariacristal.com.br"},
    {"Jardineiro", "Jardins & Cia Paisagismo", "Patrícia Mello", "Manutenção de jardins e poda",
     ""},
    {"Transportadora", "Transportes Rápido Piracicaba", "Gilberto Santos",
     "Fretes e entregas na região", "www.rapidopiracicaba.com.br"},
    {"Assistência Técnica", "Assistência Técnica FerraMaq", "Diego Campos",
     "Conserto de ferramentas elétricas", ""},
    {"Representante Comercial", "Representações Leme", "Paulo Leme",
     "Representante de tintas e vernizes", ""},
    {"Contabilidade", "Escritório Contábil Ribeiro", "Helena Ribeiro",
     "Contabilidade e folha de pagamento", "www.contabilribeiro.com.br"},
};

const std::vector<const char*> kExtraActivities = {"Banco", "Prefeitura"};

}  // namespace morven::demo
