// The description editor's page: runs in the program's own script world (the page content's scripts never run).
// It fills the editable body, tells the program the fragment after every change and carries out the toolbar.
(function () {
    'use strict';
    if (window.kuriando)
        return;

    const HTML = 'http://www.w3.org/1999/xhtml';
    // A contenteditable value of the description is kept behind this prefix while editing: an unknown value
    // inherits, so the whole description stays editable, and a copy the engine makes of the element keeps it too.
    const KEPT = 'x-kuriando-';
    const VOID = new Set(['area', 'base', 'basefont', 'bgsound', 'br', 'col', 'embed', 'frame', 'hr', 'img', 'input',
                          'keygen', 'link', 'meta', 'param', 'source', 'track', 'wbr']);
    const RAW = new Set(['script', 'style', 'xmp', 'iframe', 'noembed', 'noframes', 'plaintext']);

    let generation = 0;
    let baseline = '';
    let bridge = null;
    // Elements the description brought, and those of them that brought an empty style attribute.
    const brought = new WeakSet();
    const emptyStyle = new WeakSet();

    const textEscapes = {'&': '&amp;', '<': '&lt;', '>': '&gt;', '\u00a0': '&#160;'};
    const attributeEscapes = {'&': '&amp;', '<': '&lt;', '>': '&gt;', '"': '&quot;', '\u00a0': '&#160;'};
    const escapeText = s => s.replace(/[&<>\u00a0]/g, c => textEscapes[c]);
    const escapeAttribute = s => s.replace(/[&<>"\u00a0]/g, c => attributeEscapes[c]);

    // A span the engine added that changes nothing: no attributes, or only a normal weight inside normal text.
    function idleSpan(el) {
        if (el.localName !== 'span' || el.namespaceURI !== HTML || brought.has(el))
            return false;
        if (el.attributes.length === 0)
            return true;
        if (el.attributes.length !== 1 || !el.hasAttribute('style'))
            return false;
        const style = el.style;
        if (style.length === 0)
            return true;
        if (style.length !== 1 || style[0] !== 'font-weight' || (style.fontWeight !== 'normal' && style.fontWeight !== '400'))
            return false;
        const parent = el.parentElement;
        return !parent || parseInt(getComputedStyle(parent).fontWeight, 10) <= 400;
    }

    function children(node, out, ids) {
        for (let n = node.firstChild; n; n = n.nextSibling)
            write(n, out, ids);
    }

    function write(n, out, ids) {
        if (n.nodeType === Node.TEXT_NODE) {
            const parent = n.parentNode;
            const raw = parent && parent.namespaceURI === HTML && RAW.has(parent.localName);
            out.push(raw ? n.data : escapeText(n.data));
            return;
        }
        if (n.nodeType === Node.COMMENT_NODE) {
            out.push('<!--' + n.data + '-->');
            return;
        }
        if (n.nodeType !== Node.ELEMENT_NODE)
            return;
        if (idleSpan(n)) {
            children(n, out, ids);
            return;
        }
        const own = brought.has(n);
        const name = n.localName;
        let tag = '<' + name;
        for (const a of n.attributes) {
            let value = a.value;
            if (a.name === 'style' && value.trim() === '' && !(own && emptyStyle.has(n)))
                continue;
            if (a.name === 'id' && !own) {
                // An id the engine copied onto a split element belongs to the element it came from.
                if (ids.has(value))
                    continue;
                ids.add(value);
            }
            if (a.name === 'contenteditable' && value.startsWith(KEPT))
                value = value.slice(KEPT.length);
            tag += ' ' + a.name + '="' + escapeAttribute(value) + '"';
        }
        if (n.namespaceURI === HTML && VOID.has(name)) {
            out.push(tag + ' />');
            return;
        }
        out.push(tag + '>');
        children(name === 'template' && n.content ? n.content : n, out, ids);
        out.push('</' + name + '>');
    }

    function fragment() {
        const ids = new Set();
        for (const el of document.body.querySelectorAll('[id]')) {
            if (brought.has(el))
                ids.add(el.id);
        }
        const out = [];
        children(document.body, out, ids);
        return out.join('');
    }

    function pictures() {
        return Array.from(document.body.querySelectorAll('img'), img => img.getAttribute('src') || '');
    }

    function push() {
        if (!bridge)
            return;
        const html = fragment();
        bridge.changed(generation, html !== baseline, html, pictures());
    }

    function state() {
        if (bridge)
            bridge.state(document.queryCommandState('bold'), document.queryCommandState('italic'),
                         document.queryCommandState('underline'));
    }

    // The caret inside the body; where there is none, at its end.
    function caret() {
        const selection = getSelection();
        if (selection.rangeCount && document.body.contains(selection.getRangeAt(0).commonAncestorContainer))
            return;
        document.body.focus();
        const range = document.createRange();
        range.selectNodeContents(document.body);
        range.collapse(false);
        selection.removeAllRanges();
        selection.addRange(range);
    }

    function command(name, value) {
        caret();
        document.execCommand('styleWithCSS', false, false);
        document.execCommand(name, false, value);
    }

    window.kuriando = {
        // Shows a description; a fresh body, so that no undo step of the one before can touch it.
        start(gen, html) {
            generation = gen;
            const body = document.createElement('body');
            for (const a of document.body.attributes)
                body.setAttribute(a.name, a.value);
            body.innerHTML = html;
            for (const el of body.querySelectorAll('*')) {
                brought.add(el);
                const style = el.getAttribute('style');
                if (style !== null && style.trim() === '')
                    emptyStyle.add(el);
                if (el.hasAttribute('contenteditable'))
                    el.setAttribute('contenteditable', KEPT + el.getAttribute('contenteditable'));
            }
            document.documentElement.replaceChild(body, document.body);
            baseline = fragment();
            document.execCommand('defaultParagraphSeparator', false, 'p');
            document.execCommand('styleWithCSS', false, false);
            body.focus();
            // The caret at the first place text can go.
            getSelection().collapse(body, 0);
            getSelection().modify('move', 'backward', 'documentboundary');
            if (bridge) {
                push();
                state();
                return;
            }
            new QWebChannel(qt.webChannelTransport, channel => {
                bridge = channel.objects.kuriando;
                document.addEventListener('input', push);
                document.addEventListener('selectionchange', state);
                push();
                state();
            });
        },
        command,
        // Tells the program the document as it stands, then that it has everything asked before token.
        report(token) {
            push();
            if (bridge)
                bridge.caughtUp(token);
        },
        link(address) {
            caret();
            const selection = getSelection();
            if (!selection.isCollapsed) {
                command('createLink', address);
                return;
            }
            const a = document.createElement('a');
            a.setAttribute('href', address);
            a.textContent = address;
            command('insertHTML', a.outerHTML);
        },
        // Points the pictures whose src is a key of the map to its value.
        repoint(map) {
            for (const img of document.body.querySelectorAll('img')) {
                const src = img.getAttribute('src');
                if (src !== null && Object.prototype.hasOwnProperty.call(map, src))
                    img.setAttribute('src', map[src]);
            }
            push();
        },
    };
})();
