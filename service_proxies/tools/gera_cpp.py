#!/usr/bin/env python3
"""Turns the schema files (esquemas/*.json) into C++ (tipos/): one header and one source per
XML namespace, the per-module type registration tables (tipos/TabelasModulos.cpp) and the
per-module operation declarations and registrations (tipos/Operacoes.cpp).

Usage: gera_cpp.py [ESQUEMAS] [DESTINO]   (defaults: ../esquemas and ../tipos)

Accessors are thin: every contract keeps its values in the runtime's generic slots and its
descriptor is a constant table, so the output compiles fast and costs nothing at start-up.
Element order is the schema's. Run by hand; the outputs are committed.
"""
import glob
import json
import os
import re
import sys
import unicodedata

MODULOS = [("WSCargas", "ICargas"), ("WSNFe", "INFe"), ("WSCTe", "ICTe"), ("WSMDFe", "IMDFe"),
           ("InvoiceCareServices1", "InvoiceCareServicesSoap"), ("WS_MDE", "ISDM"),
           ("U_RoterizacaoVisilogWS", "VisiLog_Rotas_PRO_WSSoap"), ("WS_PamCard", "WSTransacional"),
           ("ApisulLog", "ISMP"), ("SiviraFullWebService", "SiviraFullWebServiceSoap")]
MODULO = {i: m for m, i in MODULOS}

PALAVRAS = set("""alignas alignof and and_eq asm auto bitand bitor bool break case catch char char8_t
char16_t char32_t class compl concept const consteval constexpr constinit const_cast continue
co_await co_return co_yield decltype default delete do double dynamic_cast else enum explicit
export extern false float for friend goto if inline int long mutable namespace new noexcept not
not_eq nullptr operator or or_eq private protected public register reinterpret_cast requires
return short signed sizeof static static_assert static_cast struct switch template this
thread_local throw true try typedef typeid typename union unsigned using virtual void volatile
wchar_t while xor xor_eq final override import module NULL TRUE FALSE""".split())
# Members of the runtime's contract base that an accessor must not hide.
RESERVADOS = set("""descriptor holder elementCount element indexOf isSpecified value exchange text
int32 int64 boolean real enumeration decimal dateTime variant texts ints variants enumerations
bytes object objects set objectAs objectsAs setObject setObjects enumerationsAs setEnumerations
globalElementDescriptor checkAdoption verificaPosse takeObject isA""".split())

RAIZ = "trelm::service_proxies"


def ident(nome, extra=()):
    """A valid C++ identifier for a wire name: letters folded to ASCII, others to '_'."""
    s = unicodedata.normalize("NFKD", nome).encode("ascii", "ignore").decode()
    s = re.sub(r"[^A-Za-z0-9_]", "_", s)
    if not s or s[0].isdigit():
        s = "_" + s
    if s in PALAVRAS or s in extra:
        s += "_"
    return s


def classe(t):
    """The class of a type: its XML name unless the schema names the class otherwise."""
    return t.get("class", t["name"])


def ns_ident(chave):
    return re.sub(r"[^A-Za-z0-9_]", "_", chave)


def arquivo(chave):
    return ns_ident(chave)


def lit(texto):
    """A C string literal holding `texto` in UTF-8 (non-ASCII as octal escapes)."""
    out = []
    for b in texto.encode("utf-8"):
        c = chr(b)
        if b >= 0x80:
            out.append("\\%03o" % b)
        elif c in "\\\"":
            out.append("\\" + c)
        else:
            out.append(c)
    return '"' + "".join(out) + '"'


def qual(chave, nome):
    return "::%s::%s::%s" % (RAIZ, ns_ident(chave), ident(nome))


def qual_tipo(chave, nome):
    return "::%s::%s::tipo_%s" % (RAIZ, ns_ident(chave), ident(nome))


class Gerador:
    def __init__(self, esquemas):
        self.esquemas = esquemas  # key -> schema
        self.tipos = {}
        for chave, e in esquemas.items():
            for t in e["types"]:
                self.tipos[(chave, classe(t))] = t
        # Where a primitive list type lives.
        self.lista_primitiva = {"string": ("Arrays", "ArrayOfstring"), "int": ("Arrays", "ArrayOfint"),
                                "anyType": ("Arrays", "ArrayOfanyType"), "unsignedByte": ("Message", "StreamBody")}

    def lista_de(self, tipo):
        """(ns, name) of the list type of a list element."""
        item = tipo["item"]
        if item["kind"] in self.lista_primitiva:
            return self.lista_primitiva[item["kind"]]
        if (item["ns"], "ArrayOf" + item["name"]) in self.tipos:
            return (item["ns"], "ArrayOf" + item["name"])
        # A list type named otherwise (responseTO): the one of the item's namespace with that item.
        for t in self.esquemas[item["ns"]]["types"]:
            if t["kind"] == "list" and t["item"].get("ns") == item["ns"] and t["item"].get("name") == item["name"]:
                return (item["ns"], t["name"])
        raise SystemExit("gera_cpp: sem tipo de lista para %s (%s)" % (item["name"], item["ns"]))

    def tipo_cpp(self, tipo):
        k = tipo["kind"]
        return {"string": "QString", "int": "qint32", "long": "qint64", "boolean": "bool", "double": "double",
                "anyType": "QVariant"}.get(k) or (qual(tipo["ns"], tipo["name"]) if k in ("enum", "contract") else None)

    def gera(self, chave, destino):
        e = self.esquemas[chave]
        nsid = ns_ident(chave)
        h, c = [], []
        aviso = "// Generated by service_proxies/tools/gera_cpp.py from esquemas/%s.json: do not edit.\n" % arquivo(chave)
        h.append("#pragma once\n" + aviso)
        h.append('#include "platform/soap/Contract.h"\n\n#include <cstdint>\n#include <memory>\n#include <vector>\n')
        # Forward declarations of what this namespace's accessors name from elsewhere.
        fora = {}
        for t in e["types"]:
            for el in (t.get("elements") or []) if t["kind"] == "contract" else []:
                ty = el["type"]
                alvo = ty["item"] if ty["kind"] == "list" else ty
                if alvo["kind"] in ("contract", "enum") and alvo["ns"] != chave:
                    fora.setdefault(alvo["ns"], set()).add((alvo["kind"], alvo["name"]))
        for ns in sorted(fora):
            h.append("namespace %s::%s {" % (RAIZ, ns_ident(ns)))
            for k, n in sorted(fora[ns]):
                h.append("class %s;" % ident(n) if k == "contract" else "enum class %s : std::uint8_t;" % ident(n))
            h.append("}\n")
        h.append("namespace %s::%s {\n" % (RAIZ, nsid))
        proprias = [ident(classe(t)) for t in e["types"] if t["kind"] == "contract"]
        if proprias:
            h.append("\n".join("class %s;" % n for n in proprias) + "\n")
        c.append(aviso)
        c.append('#include "service_proxies/tipos/%s.h"\n' % arquivo(chave))
        incluir = set()
        for t in e["types"]:
            if t["kind"] == "contract":
                for el in t.get("elements") or []:
                    ty = el["type"]
                    alvo = ty["item"] if ty["kind"] == "list" else ty
                    if alvo["kind"] in ("contract", "enum") and alvo["ns"] != chave:
                        incluir.add(alvo["ns"])
                    if ty["kind"] == "list":
                        ln = self.lista_de(ty)[0]
                        if ln != chave:
                            incluir.add(ln)
            if t["kind"] == "list":
                it = t["item"]
                if it["kind"] in ("contract", "enum") and it["ns"] != chave:
                    incluir.add(it["ns"])
        for ns in sorted(incluir):
            c.append('#include "service_proxies/tipos/%s.h"' % arquivo(ns))
        c.append("\nnamespace %s::%s {\n" % (RAIZ, nsid))

        # Enumerations and named strings first: contracts use them.
        for t in e["types"]:
            if t["kind"] == "enum":
                vals = t["values"] or []
                ids = []
                for v in vals:
                    i = ident(v)
                    while i in ids:
                        i += "_"
                    ids.append(i)
                h.append("enum class %s : std::uint8_t { %s };" % (ident(t["name"]), ", ".join(ids)))
                h.append("extern const soap::EnumDescriptor tipo_%s;" % ident(t["name"]))
                c.append("namespace {\nconst char* const kValores_%s[] = {%s};\n}" % (
                    ident(t["name"]), ", ".join(lit(v) for v in vals) or "nullptr"))
                c.append("const soap::EnumDescriptor tipo_%s = {%s, %s, kValores_%s, %d};\n" % (
                    ident(t["name"]), lit(chave), lit(t["name"]), ident(t["name"]), len(vals)))
            elif t["kind"] == "string":
                h.append("extern const soap::NamedStringDescriptor tipo_%s;" % ident(t["name"]))
                c.append("const soap::NamedStringDescriptor tipo_%s = {%s, %s};\n" % (ident(t["name"]), lit(chave), lit(t["name"])))
        # Contract classes.
        for t in e["types"]:
            if t["kind"] != "contract":
                continue
            nome = ident(classe(t))
            h.append("\nextern const soap::ContractDescriptor tipo_%s;" % nome)
            if t.get("derives"):
                # Same fields and wire form as its base; only the class and its descriptor differ.
                base = ident(t["derives"])
                h.append("class %s : public %s {\npublic:\n    %s();" % (nome, base, nome))
                h.append("\nprotected:\n    explicit %s(const soap::ContractDescriptor& d) : %s(d) {}" % (nome, base))
                h.append("    template <class> friend class soap::GlobalElement;\n};")
                c.append("\n%s::%s() : %s(tipo_%s) {}" % (nome, nome, base, nome))
                c.append("namespace {\nsoap::Contract* cria_%s() { return new %s; }\n} // namespace" % (nome, nome))
                n = len(t.get("elements") or [])
                c.append("const soap::ContractDescriptor tipo_%s = {%s, %s, %s, %d, nullptr, &cria_%s};" % (
                    nome, lit(chave), lit(t["name"]), "kElementos_%s" % base if n else "nullptr", n, nome))
                continue
            if t["globalElement"]:
                h.append("extern const soap::ContractDescriptor tipo_%s_global;" % nome)
            h.append("class %s : public soap::Contract {\npublic:\n    %s();" % (nome, nome))
            if t["globalElement"]:
                h.append("    static const soap::ContractDescriptor& globalElementDescriptor() { return tipo_%s_global; }" % nome)
            linhas_el = []
            usados = {nome}
            for i, el in enumerate(t.get("elements") or []):
                linhas_el.append(self.elemento_desc(chave, el))
                self.acessores(h, c, nome, i, el, usados)
            h.append("\nprotected:\n    explicit %s(const soap::ContractDescriptor& d) : soap::Contract(d) {}" % nome)
            h.append("    template <class> friend class soap::GlobalElement;\n};")
            c.append("\n%s::%s() : soap::Contract(tipo_%s) {}" % (nome, nome, nome))
            c.append("namespace {")
            if linhas_el:
                c.append("const soap::ElementDescriptor kElementos_%s[] = {\n%s\n};" % (nome, ",\n".join("    " + l for l in linhas_el)))
            c.append("soap::Contract* cria_%s() { return new %s; }" % (nome, nome))
            if t["globalElement"]:
                c.append("soap::Contract* criaGlobal_%s() { return new soap::GlobalElement<%s>; }" % (nome, nome))
            c.append("} // namespace")
            els = "kElementos_%s" % nome if linhas_el else "nullptr"
            c.append("const soap::ContractDescriptor tipo_%s = {%s, %s, %s, %d, nullptr, &cria_%s};" % (
                nome, lit(chave), lit(t["name"]), els, len(linhas_el), nome))
            if t["globalElement"]:
                c.append("const soap::ContractDescriptor tipo_%s_global = {%s, %s, %s, %d, &tipo_%s, &criaGlobal_%s};" % (
                    nome, lit(chave), lit(t["name"]), els, len(linhas_el), nome, nome))
        # List types.
        for t in e["types"]:
            if t["kind"] != "list":
                continue
            it = t["item"]
            kind = {"string": "String", "int": "Int", "anyType": "AnyType", "unsignedByte": "UnsignedByte",
                    "contract": "Contract", "enum": "Enum"}[it["kind"]]
            contrato = qual_tipo(it["ns"], it["name"]) if it["kind"] == "contract" else None
            enum = qual_tipo(it["ns"], it["name"]) if it["kind"] == "enum" else None
            h.append("extern const soap::ListDescriptor tipo_%s;" % ident(classe(t)))
            c.append("const soap::ListDescriptor tipo_%s = {%s, %s, soap::ValueKind::%s, %s, %s, %s};" % (
                ident(classe(t)), lit(chave), lit(t["name"]), kind, "&" + contrato if contrato else "nullptr",
                "&" + enum if enum else "nullptr", lit(t["itemElement"])))
        h.append("\n} // namespace %s::%s" % (RAIZ, nsid))
        c.append("\n} // namespace %s::%s" % (RAIZ, nsid))
        with open(os.path.join(destino, arquivo(chave) + ".h"), "w", encoding="utf-8") as f:
            f.write("\n".join(h) + "\n")
        with open(os.path.join(destino, arquivo(chave) + ".cpp"), "w", encoding="utf-8") as f:
            f.write("\n".join(c) + "\n")

    def elemento_desc(self, chave, el):
        ty = el["type"]
        flags = []
        for f in el["flags"]:
            flags.append({"required": "soap::Required", "nillable": "soap::Nillable",
                          "unqualified": "soap::Unqualified", "unbounded": "soap::Unbounded"}[f])
        fl = "std::uint8_t(%s)" % " | ".join(flags) if flags else "0"
        k = ty["kind"]
        contrato = enum = lista = item = "nullptr"
        if k == "list":
            kind = "List"
            lista = "&" + qual_tipo(*self.lista_de(ty))
            item = lit(ty["itemElement"])
        else:
            kind = {"string": "String", "int": "Int", "long": "Long", "boolean": "Boolean", "double": "Double",
                    "decimal": "Decimal", "dateTime": "DateTime", "anyType": "AnyType", "enum": "Enum",
                    "contract": "Contract", "unsignedByte": "UnsignedByte"}[k]
            if k == "contract":
                contrato = "&" + qual_tipo(ty["ns"], ty["name"])
            if k == "enum":
                enum = "&" + qual_tipo(ty["ns"], ty["name"])
        return "{%s, soap::ValueKind::%s, %s, %s, %s, %s, %s}" % (lit(el["name"]), kind, fl, contrato, enum, lista, item)

    def acessores(self, h, c, classe, i, el, usados):
        nome = ident(el["name"], RESERVADOS | {classe})
        while nome in usados:
            nome += "_"
        usados.add(nome)
        ty = el["type"]
        k = ty["kind"]
        opcional = "required" not in el["flags"]
        simples = {"string": ("QString", "text", "const QString&"), "int": ("qint32", "int32", "qint32"),
                   "long": ("qint64", "int64", "qint64"), "boolean": ("bool", "boolean", "bool"),
                   "double": ("double", "real", "double"), "anyType": ("QVariant", "variant", "const QVariant&")}
        if k in simples:
            tipo, leitor, arg = simples[k]
            h.append("    %s %s() const { return %s(%d); }" % (tipo, nome, leitor, i))
            h.append("    void Set%s(%s v) { set(%d, %s(v)); }" % (nome, arg, i, tipo))
        elif k in ("decimal", "dateTime"):
            tipo = "soap::Decimal" if k == "decimal" else "soap::DateTime"
            h.append("    const %s* %s() const { return %s(%d); }" % (tipo, nome, "decimal" if k == "decimal" else "dateTime", i))
            h.append("    void Set%s(const %s& v) { set(%d, v); }" % (nome, tipo, i))
            if "nillable" in el["flags"]:
                # Given with no value: written as nil.
                h.append("    void Set%s(std::nullopt_t) { set(%d, std::monostate()); }" % (nome, i))
        elif k == "enum":
            tipo = qual(ty["ns"], ty["name"])
            h.append("    %s %s() const { return static_cast<%s>(enumeration(%d)); }" % (tipo, nome, tipo, i))
            h.append("    void Set%s(%s v) { set(%d, static_cast<std::uint8_t>(v)); }" % (nome, tipo, i))
        elif k == "contract":
            tipo = qual(ty["ns"], ty["name"])
            h.append("    %s* %s() const;" % (tipo, nome))
            h.append("    // Hands back the object held before, to the caller's keeping.")
            h.append("    std::unique_ptr<%s> Set%s(std::unique_ptr<%s>&& v);" % (tipo, nome, tipo))
            c.append("%s* %s::%s() const { return objectAs<%s>(%d); }" % (tipo, classe, nome, tipo, i))
            c.append("std::unique_ptr<%s> %s::Set%s(std::unique_ptr<%s>&& v) { return setObject(%d, std::move(v)); }" % (
                tipo, classe, nome, tipo, i))
        elif k == "list":
            it = ty["item"]
            if it["kind"] == "contract":
                tipo = qual(it["ns"], it["name"])
                h.append("    std::vector<%s*> %s() const;" % (tipo, nome))
                h.append("    // Hands back the list held before, with its objects, to the caller's keeping.")
                h.append("    std::vector<std::unique_ptr<%s>> Set%s(std::vector<std::unique_ptr<%s>>&& v);" % (tipo, nome, tipo))
                c.append("std::vector<%s*> %s::%s() const { return objectsAs<%s>(%d); }" % (tipo, classe, nome, tipo, i))
                c.append("std::vector<std::unique_ptr<%s>> %s::Set%s(std::vector<std::unique_ptr<%s>>&& v) { return setObjects(%d, std::move(v)); }" % (
                    tipo, classe, nome, tipo, i))
            elif it["kind"] == "enum":
                tipo = qual(it["ns"], it["name"])
                h.append("    QList<%s> %s() const { return enumerationsAs<%s>(%d); }" % (tipo, nome, tipo, i))
                h.append("    void Set%s(const QList<%s>& v) { setEnumerations(%d, v); }" % (nome, tipo, i))
            else:
                tipo, leitor = {"string": ("QStringList", "texts"), "int": ("QList<qint32>", "ints"),
                                "anyType": ("QVariantList", "variants"), "unsignedByte": ("QByteArray", "bytes")}[it["kind"]]
                h.append("    %s %s() const { return %s(%d); }" % (tipo, nome, leitor, i))
                h.append("    void Set%s(const %s& v) { set(%d, v); }" % (nome, tipo, i))
        else:
            raise SystemExit("gera_cpp: tipo %s sem acessor" % k)
        if opcional:
            h.append("    bool %s_Specified() const { return isSpecified(%d); }" % (nome, i))

    def tabelas_modulos(self, ordem, destino):
        """Per module, its types in registration order with their class names."""
        aviso = "// Generated by service_proxies/tools/gera_cpp.py from esquemas/*.json: do not edit.\n"
        c = [aviso, '#include "service_proxies/Modulos.h"\n']
        for chave in ordem:
            c.append('#include "service_proxies/tipos/%s.h"' % arquivo(chave))
        c.append("\nnamespace %s {\n" % RAIZ)
        for modulo, interface in MODULOS:
            registros = []  # (category, descriptor expr, xml name)
            for chave in ordem:
                for t in self.esquemas[chave]["types"]:
                    if interface not in t["modules"]:
                        continue
                    q = qual_tipo(chave, classe(t))
                    if t["kind"] == "contract":
                        registros.append(["Contrato", q, t["name"], t.get("class")])
                        if t["globalElement"]:
                            registros.append(["ElementoGlobal", q + "_global", t["name"], None])
                    else:
                        cat = {"list": "Lista", "enum": "Enumeracao", "string": "TextoNomeado"}[t["kind"]]
                        registros.append([cat, q, t["name"], t.get("class")])
            # Class names: global elements take the plain XML name first, then the name followed
            # by 2, 3...; every other type the next free one.
            usados = {r[3] for r in registros if r[3]}
            for fase in ("ElementoGlobal", None):
                for r in registros:
                    if (r[0] == "ElementoGlobal") != (fase == "ElementoGlobal") or r[3]:
                        continue
                    n, k = r[2], 1
                    while (n if k == 1 else "%s%d" % (n, k)) in usados:
                        k += 1
                    r[3] = n if k == 1 else "%s%d" % (n, k)
                    usados.add(r[3])
            c.append("const RegistroTipo kTipos%s[] = {" % modulo)
            for cat, q, xml, nome_classe in registros:
                c.append("    {EspecieTipo::%s, &%s, %s}," % (cat, q, lit(nome_classe)))
            if not registros:
                c.append("    {EspecieTipo::Contrato, nullptr, nullptr},")
            c.append("};")
            c.append("const int kNumTipos%s = %d;\n" % (modulo, len(registros)))
        c.append("} // namespace %s" % RAIZ)
        with open(os.path.join(destino, "TabelasModulos.cpp"), "w", encoding="utf-8") as f:
            f.write("\n".join(c) + "\n")


FLAGS_PARAMETRO = {"optional": 1, "unbounded": 2, "nillable": 4, "unqualified": 8}
DIRECAO = {"in": "In", "in-out": "InOut", "out": "Out"}
KIND = {"string": "String", "int": "Int", "long": "Long", "boolean": "Boolean", "double": "Double",
        "decimal": "Decimal", "dateTime": "DateTime", "anyType": "AnyType", "enum": "Enum",
        "contract": "Contract", "unsignedByte": "UnsignedByte", "list": "List"}
# Interfaces whose modules register their operations; the others only declare them.
REGISTRAM_OPERACOES = {"ICargas", "INFe", "ICTe", "IMDFe", "WSTransacional", "ISMP"}


def gera_operacoes(operacoes, destino):
    """Per module: its interface's operations declared in position order (parameter and result
    types and directions) and the operation and parameter registrations it makes."""
    aviso = "// Generated by service_proxies/tools/gera_cpp.py from esquemas/operacoes.json: do not edit.\n"
    c = [aviso, '#include "service_proxies/Modulos.h"\n']
    externos = {}  # ns -> {(descriptor type, name)}

    def descritor(tipo):
        """(kind, contract, enumeration, list) expressions of a parameter type."""
        k = tipo["kind"]
        contrato = enum = lista = "nullptr"
        if k in ("contract", "enum"):
            externos.setdefault(tipo["ns"], set()).add(("ContractDescriptor" if k == "contract" else "EnumDescriptor", tipo["name"]))
            expr = "&" + qual_tipo(tipo["ns"], tipo["name"])
            contrato, enum = (expr, enum) if k == "contract" else (contrato, expr)
        elif k == "list":
            externos.setdefault(tipo["ns"], set()).add(("ListDescriptor", tipo["name"]))
            lista = "&" + qual_tipo(tipo["ns"], tipo["name"])
        return "soap::ValueKind::%s" % KIND[k], contrato, enum, lista

    corpo = []
    for modulo, interface in MODULOS:
        ops = operacoes[interface]
        registra = interface in REGISTRAM_OPERACOES
        decl, regs = [], []
        for i, op in enumerate(ops):
            ps = []
            for p in op["parameters"]:
                kind, contrato, enum, lista = descritor(p["type"])
                ps.append("{%s, %s, soap::ParamDirection::%s, %s, %s, %s}" % (
                    lit(p["name"]), kind, DIRECAO[p["direction"]], contrato, enum, lista))
            r = op["result"]
            if r:
                kind, contrato, enum, lista = descritor(r["type"])
                corpo.append("const soap::ParameterDescriptor kResultado%s_%d = {nullptr, %s, soap::ParamDirection::Out, %s, %s, %s};" % (
                    modulo, i, kind, contrato, enum, lista))
            if ps:
                corpo.append("const soap::ParameterDescriptor kParametros%s_%d[] = {%s};" % (modulo, i, ", ".join(ps)))
            decl.append("{%s, %s, %d, %s}" % (lit(op["name"]), "kParametros%s_%d" % (modulo, i) if ps else "nullptr",
                                              len(ps), "&kResultado%s_%d" % (modulo, i) if r else "nullptr"))
            if not registra:
                continue
            rps = []
            for p in op["parameters"]:
                g = p["registration"]
                if g:
                    rps.append((p["name"], g))
            rr = r["registration"] if r else None
            if rr:
                rps.append((rr["element"], dict(rr, flags=[f for f in rr["flags"] if f != "optional"])))
            linhas = ["{%s, %s, %s, %d}" % (lit(n), lit(g["ns"]) if g["ns"] else "nullptr",
                                            lit(g["item"]) if g["item"] else "nullptr",
                                            sum(FLAGS_PARAMETRO[f] for f in g["flags"])) for n, g in rps]
            if linhas:
                corpo.append("const RegistroParametro kRegistros%s_%d[] = {%s};" % (modulo, i, ", ".join(linhas)))
            regs.append("{%s, %s, %d, %s, %d}" % (
                lit(op["name"]), lit(rr["element"]) if rr else "nullptr",
                sum(FLAGS_PARAMETRO[f] for f in rr["flags"]) if rr else 0,
                "kRegistros%s_%d" % (modulo, i) if linhas else "nullptr", len(linhas)))
        corpo.append("} // namespace\n")
        corpo.append("const soap::OperationDescriptor kDeclaracoes%s[] = {\n%s\n};" % (modulo, ",\n".join("    " + d for d in decl)))
        corpo.append("const int kNumDeclaracoes%s = %d;" % (modulo, len(decl)))
        corpo.append("const RegistroOperacao kOperacoes%s[] = {\n%s\n};" % (
            modulo, ",\n".join("    " + x for x in regs) if regs else "    {nullptr, nullptr, 0, nullptr, 0}"))
        corpo.append("const int kNumOperacoes%s = %d;\n" % (modulo, len(regs)))
        corpo.append("namespace {")
    corpo.pop()
    # Only the descriptors named here are declared: no header of the types is needed.
    for ns in sorted(externos):
        c.append("namespace %s::%s {" % (RAIZ, ns_ident(ns)))
        for tipo, nome in sorted(externos[ns]):
            c.append("extern const soap::%s tipo_%s;" % (tipo, ident(nome)))
        c.append("}")
    c.append("\nnamespace %s {\n\nnamespace {" % RAIZ)
    c.extend(corpo)
    c.append("} // namespace %s" % RAIZ)
    with open(os.path.join(destino, "Operacoes.cpp"), "w", encoding="utf-8") as f:
        f.write("\n".join(c) + "\n")


def main():
    aqui = os.path.dirname(os.path.abspath(__file__))
    origem = sys.argv[1] if len(sys.argv) > 1 else os.path.join(aqui, "..", "esquemas")
    destino = sys.argv[2] if len(sys.argv) > 2 else os.path.join(aqui, "..", "tipos")
    esquemas = {}
    for caminho in sorted(glob.glob(os.path.join(origem, "*.json"))):
        with open(caminho, encoding="utf-8") as f:
            e = json.load(f)
        if isinstance(e, dict) and "namespace" in e:
            esquemas[e["namespace"]] = e
    # Registration order of namespaces: the catalogue's, kept in ordem.json.
    with open(os.path.join(origem, "ordem.json"), encoding="utf-8") as f:
        ordem = json.load(f)
    os.makedirs(destino, exist_ok=True)
    for velho in glob.glob(os.path.join(destino, "*.h")) + glob.glob(os.path.join(destino, "*.cpp")):
        os.remove(velho)
    g = Gerador(esquemas)
    for chave in ordem:
        g.gera(chave, destino)
    g.tabelas_modulos(ordem, destino)
    with open(os.path.join(origem, "operacoes.json"), encoding="utf-8") as f:
        gera_operacoes(json.load(f), destino)


if __name__ == "__main__":
    main()
