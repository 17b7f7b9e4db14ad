/* Embeds a movie in a page: new SWFObject(movie, id, width, height, version, colour),
   addParam(name, value) for further parameters, write(elementId) to put the movie in
   place of the element's content. Written for the pages the studio makes. */
function SWFObject(movie, id, width, height, version, colour) {
    this.movie = String(movie);
    this.id = String(id);
    this.width = String(width);
    this.height = String(height);
    this.version = String(version);
    this.params = {};
    this.params.quality = "high";
    if (colour) {
        this.params.bgcolor = String(colour);
    }
}

SWFObject.prototype.addParam = function (name, value) {
    this.params[String(name)] = String(value);
};

SWFObject.escapeAttribute = function (text) {
    return String(text).replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;").replace(/"/g, "&quot;");
};

SWFObject.prototype.markup = function () {
    var e = SWFObject.escapeAttribute;
    var html = '<object type="application/x-shockwave-flash" data="' + e(this.movie) + '" id="' + e(this.id)
        + '" width="' + e(this.width) + '" height="' + e(this.height) + '">';
    html += '<param name="movie" value="' + e(this.movie) + '">';
    for (var name in this.params) {
        if (Object.prototype.hasOwnProperty.call(this.params, name)) {
            html += '<param name="' + e(name) + '" value="' + e(this.params[name]) + '">';
        }
    }
    return html + '</object>';
};

SWFObject.prototype.write = function (elementId) {
    var element = typeof elementId === "string" ? document.getElementById(elementId) : elementId;
    if (!element) {
        return false;
    }
    element.innerHTML = this.markup();
    return true;
};
